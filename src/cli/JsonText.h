#pragma once

#include <QString>

// A JSON string literal of text, quotes included.
QString JsonString(const QString& text);
