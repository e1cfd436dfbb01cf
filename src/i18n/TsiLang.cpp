/*
 * Keeps a window's translation tables and applies the active language's column to a
 * TranslationTarget. Tables come from translation data or from a language file, where each
 * section's entries for this window become rows holding a key and per-language texts. Selecting a
 * language by number or name writes the window's caption and hint rows, then cleans and applies
 * each applied table through the target, skipping excluded properties and rows whose component is
 * gone. A process-wide list of targets allows one TsiLang per target: the constructor adds it and
 * the destructor removes it.
 */
#include "i18n/TsiLang.h"

#include "base/Cp1252.h"
#include "base/Error.h"
#include "base/MessageFormat.h"
#include "i18n/CommaText.h"
#include "i18n/LanguageError.h"
#include "i18n/LanguageFile.h"
#include "i18n/TextCase.h"
#include "i18n/TranslationData.h"
#include "i18n/TranslationTarget.h"
#include "i18n/TsiLangDispatcher.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace
{

constexpr std::string_view kLanguageNamesSection = "Language names - for internal use only!";
constexpr std::string_view kDefaultDelimiter = "~!@#";
// The order in which applyActiveLanguage cleans and applies tables; stStrings, stDlgsCaptions and
// stLocales are not among them.
constexpr TStringsType kAppliedTables[] = {stCaptions,   stHints,        stDisplayLabels, stFonts,
                                           stMultiLines, stOtherStrings, stCollections};

// Every window that has a translator; a window has at most one.
std::vector<const TranslationTarget*>& translatedTargets()
{
    static std::vector<const TranslationTarget*> targets;
    return targets;
}

bool keyHoldsProperty(TStringsType type)
{
    // For these types the key is "Component.Property"; for the others it is only the component,
    // and the type gives the property.
    return type == stMultiLines || type == stOtherStrings || type == stCollections;
}

std::string_view componentOf(TStringsType type, std::string_view key)
{
    // "Memo1.Lines" gives "Memo1"; a key without a point is returned whole.
    return keyHoldsProperty(type) ? key.substr(0, key.find('.')) : key;
}

std::string_view propertyOf(TStringsType type, std::string_view key)
{
    switch (type) {
    case stCaptions:
        return "Caption";
    case stHints:
        return "Hint";
    case stDisplayLabels:
        return "DisplayLabel";
    case stFonts:
        return "Font.Name";
    default:
        break;
    }
    const std::size_t point = key.find('.');
    // "Edit1.Text" gives "Text"; a key without a point gives an empty property.
    return point == std::string_view::npos ? std::string_view() : key.substr(point + 1);
}

// Decimal, or hexadecimal after "0x"; anything else counts as 0.
long long parseFlag(std::string_view text)
{
    int base = 10;
    // A size above 2 is required, so "0x" alone is parsed as decimal and fails; "0x1F" gives 31,
    // and "12a" gives 0 because parsing must reach the end.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return (ec == std::errc() && end == text.data() + text.size()) ? value : 0;
}

// Built anew rather than replaced in place: GCC 12 at -O3 warns about the in-place form (a false -Wrestrict).
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return;
    std::string replaced;
    replaced.reserve(text.size());
    std::size_t start = 0;
    // Example: "x--y--z" with "--" replaced by "," gives "x,y,z"; the text after the last match is
    // appended after the loop.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, start)) {
        replaced.append(text, start, pos - start).append(to);
        start = pos + from.size();
    }
    replaced.append(text, start);
    text = std::move(replaced);
}

void replaceFirst(std::string& text, char from, char to)
{
    // Only the first occurrence changes: a collection key "Grid.Columns-0+.Title" becomes
    // "Grid.Columns[0].Title".
    if (const std::size_t pos = text.find(from); pos != std::string::npos)
        text[pos] = to;
}

} // namespace

TsiLang::TsiLang(TranslationTarget& target, std::string windowName, std::string className)
    : m_target(target), m_windowName(std::move(windowName)), m_className(std::move(className))
{
    auto& targets = translatedTargets();
    // The check comes before registration, so a throwing constructor leaves the list unchanged.
    if (std::find(targets.begin(), targets.end(), &target) != targets.end())
        throw TavimoroError("Only one TsiCustomLang component per Form/DataModule allowed!");
    targets.push_back(&target);
    // The window's own caption is excluded by default, so applyWindowRow leaves it unless this
    // entry is removed from SmartExcludeProps.
    SmartExcludeProps.push_back(m_className + ".Caption");
}

TsiLang::~TsiLang()
{
    if (m_dispatcher)
        m_dispatcher->unlink(*this);
    auto& targets = translatedTargets();
    // Removes this target's entry, so a new TsiLang can be made for the same target.
    targets.erase(std::remove(targets.begin(), targets.end(), &m_target), targets.end());
}

void TsiLang::setNumOfLanguages(int count)
{
    // At least one language is kept, even for zero or negative counts.
    m_numOfLanguages = std::max(1, count);
}

void TsiLang::setLangNames(std::vector<std::string> names)
{
    m_langNames = std::move(names);
}

void TsiLang::setActiveLanguage(int number)
{
    // The same number returns before validation, with no reapply and no OnChangeLanguage call.
    if (number == m_activeLanguage)
        return;
    if (number < 1 || number > m_numOfLanguages) {
        throw ELanguageError(FormatMessage(
            "%s: %d - is not a valid property value!\rValue must be within [1..%d]!",
            {m_className, static_cast<long long>(number), static_cast<long long>(m_numOfLanguages)}));
    }
    m_activeLanguage = number;
    // The language name follows only when m_langNames has an entry for that number.
    if (static_cast<std::size_t>(number - 1) < m_langNames.size())
        m_language = m_langNames[number - 1];
    applyActiveLanguage();
    if (OnChangeLanguage)
        OnChangeLanguage();
}

void TsiLang::setLanguage(const std::string& name)
{
    if (name == m_language)
        return;
    // Throws before m_language changes when the name is unknown; position 0, possible only with no
    // names, stores the name without changing the active language.
    const int position = LanguagePositionOrThrow(m_langNames, name);
    m_language = name;
    if (position > 0)
        setActiveLanguage(position);
}

int LanguagePositionOrThrow(const std::vector<std::string>& names, const std::string& name)
{
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& known) { return i18n::SameName(known, name); });
    if (it != names.end())
        return static_cast<int>(it - names.begin()) + 1;
    if (!names.empty())
        throw ELanguageError("Language name shall be included in LangNames property!");
    return 0;
}

std::string TsiLang::GetTextOrDefault(std::string_view identifier) const
{
    for (const auto& row : m_tables[stStrings]) {
        if (!i18n::SameAsciiText(i18n::RowKey(row), identifier))
            continue;
        // An empty text in the active column falls back to column 1; an unknown identifier gives
        // an empty string.
        std::string_view text = i18n::RowColumn(row, m_activeLanguage);
        if (text.empty())
            text = i18n::RowColumn(row, 1);
        return toUtf8(text);
    }
    return {};
}

void TsiLang::loadTranslationData(std::string_view data)
{
    i18n::ReadTranslationData(data, m_className, m_tables);
    // Rows from translation data are taken as not UTF-8 and are converted through cp1252::toUtf8.
    m_utf8 = false;
}

std::string TsiLang::saveTranslationData() const
{
    return i18n::WriteTranslationData(m_tables);
}

void TsiLang::readLanguageFile(const LanguageFile& file)
{
    const std::string delimiter = file.valueOr("OPTIONS", "DELIMITER", kDefaultDelimiter);
    m_utf8 = parseFlag(file.valueOr("OPTIONS", "IsUTF8File", "0")) != 0;
    // The names are replaced only when the section exists; reading stops at the first missing or
    // empty Language_N, so Language_1, Language_2 and an empty Language_3 give two names.
    if (!file.entries(kLanguageNamesSection).empty()) {
        m_langNames.clear();
        for (int i = 1;; ++i) {
            const auto name = file.value(kLanguageNamesSection, "Language_" + std::to_string(i));
            if (!name || name->empty())
                break;
            m_langNames.push_back(toUtf8(*name));
        }
        // The active language is not applied again here; zero names still leave one language.
        setNumOfLanguages(static_cast<int>(m_langNames.size()));
    }
    for (std::size_t type = 0; type < m_tables.size(); ++type)
        readTable(file, static_cast<TStringsType>(type), delimiter);
}

void TsiLang::readTable(const LanguageFile& file, TStringsType type, std::string_view delimiter)
{
    TranslationTable& table = m_tables[type];
    table.clear();
    const auto entries = file.entries(i18n::kLanguageFileSections[type]);
    for (const auto& [fileKey, value] : entries) {
        std::string key = fileKey;
        if (type == stCollections) {
            replaceFirst(key, '-', '[');
            replaceFirst(key, '+', ']');
        }
        std::string_view prefix;
        // Only keys of this window, prefixed by its window or class name in any case, are kept:
        // for window "MainForm", "MainForm.Button1" gives row key "Button1".
        if (i18n::StartsWithAsciiText(key, m_windowName + "."))
            prefix = m_windowName;
        else if (i18n::StartsWithAsciiText(key, m_className + "."))
            prefix = m_className;
        else
            continue;
        const std::string rowKey = key.substr(prefix.size() + 1);
        std::string row = rowKey;
        // A value without the delimiter is one text for every language and is stored twice after
        // the key.
        if (delimiter.empty() || value.find(delimiter) == std::string::npos) {
            row += i18n::kLangDelim + value + i18n::kLangDelim + value;
        } else {
            std::string texts = value;
            // Each file delimiter becomes the row's language delimiter, so every language's text
            // gets its own column.
            replaceAll(texts, delimiter, std::string_view(&i18n::kLangDelim, 1));
            row += i18n::kLangDelim + texts;
        }
        // The bytes 0x19 and 0x1A in file texts become CR and LF.
        std::replace(row.begin(), row.end(), '\x19', '\r');
        std::replace(row.begin(), row.end(), '\x1A', '\n');
        if (row.back() != i18n::kLangDelim)
            row += i18n::kLangDelim;
        // The window's own row, whose key equals the prefix, goes to the front, where
        // applyWindowRow looks for it.
        if (i18n::SameAsciiText(rowKey, prefix))
            table.insert(table.begin(), std::move(row));
        else
            table.push_back(std::move(row));
    }
    // Tables for dialog captions, strings and locales are not bound to components and are not
    // cleaned.
    if (!entries.empty() && type != stDlgsCaptions && type != stStrings && type != stLocales)
        cleanTable(type);
}

void TsiLang::applyActiveLanguage()
{
    // The window's caption and hint rows go first; the table loop applies rows again after each
    // table is cleaned against the components that currently exist.
    applyWindowRow(stCaptions, "Caption");
    applyWindowRow(stHints, "Hint");
    for (const TStringsType type : kAppliedTables) {
        cleanTable(type);
        applyTable(type);
    }
}

std::string TsiLang::toUtf8(std::string_view text) const
{
    return m_utf8 ? std::string(text) : cp1252::toUtf8(text);
}

bool TsiLang::isWindow(std::string_view component) const
{
    // Either name counts as the window, so exclusions and rows may use either one.
    return i18n::SameAsciiText(component, m_windowName) || i18n::SameAsciiText(component, m_className);
}

bool TsiLang::isExcluded(std::string_view component, std::string_view property) const
{
    // Entries without a point are ignored; since the window's names are interchangeable,
    // "MainForm.Caption" also excludes the caption under the class name.
    for (const std::string_view excluded : SmartExcludeProps) {
        const std::size_t point = excluded.find('.');
        if (point == std::string_view::npos)
            continue;
        const std::string_view exComponent = excluded.substr(0, point);
        const bool sameComponent =
            i18n::SameAsciiText(exComponent, component) || (isWindow(exComponent) && isWindow(component));
        if (sameComponent && i18n::SameAsciiText(excluded.substr(point + 1), property))
            return true;
    }
    return false;
}

void TsiLang::cleanTable(TStringsType type)
{
    TranslationTable& table = m_tables[type];
    std::erase_if(table, [&](const std::string& row) {
        const std::string_view component = componentOf(type, i18n::RowKey(row));
        // Keeps rows that have some text and whose component is the window or is found on the
        // target; the window row survives because isWindow accepts the class name.
        return !i18n::RowHasText(row) || !(isWindow(component) || m_target.hasComponent(component));
    });
}

void TsiLang::applyWindowRow(TStringsType type, std::string_view property)
{
    const TranslationTable& table = m_tables[type];
    // Only a front row keyed by the class name is used, and not when its property is excluded.
    if (table.empty() || !i18n::SameAsciiText(i18n::RowKey(table.front()), m_className) ||
        isExcluded(m_className, property))
        return;
    // An empty active column leaves the window's text as it is.
    const std::string_view text = i18n::RowColumn(table.front(), m_activeLanguage);
    if (text.empty())
        return;
    try {
        // Written under the class name, which the target resolves to the window itself.
        m_target.writeText(m_className, property, toUtf8(text));
    } catch (const std::exception&) {
        // A text that cannot be assigned leaves the window as it is.
    }
}

void TsiLang::applyTable(TStringsType type)
{
    // Rows are copied first: a target may not touch the table, but a handler could.
    const TranslationTable rows = m_tables[type];
    for (const auto& row : rows)
        applyRow(type, row);
}

void TsiLang::applyRow(TStringsType type, std::string_view row)
{
    const std::string_view text = i18n::RowColumn(row, m_activeLanguage);
    // An empty text for the active language leaves the control unchanged.
    if (text.empty())
        return;
    const std::string_view key = i18n::RowKey(row);
    const std::string_view component = componentOf(type, key);
    const std::string_view property = propertyOf(type, key);
    if (isExcluded(component, property))
        return;
    try {
        // Multi-line rows go through a list editor instead of a single text.
        if (type == stMultiLines) {
            applyList(component, property, text);
            return;
        }
        const auto current = m_target.readText(component, property);
        const std::string utf8 = toUtf8(text);
        // Written only when the property can be read and differs, so properties the target cannot
        // read are never written.
        if (current && *current != utf8)
            m_target.writeText(component, property, utf8);
    } catch (const std::exception&) {
        // A failed read or assignment skips this row only.
    }
}

void TsiLang::applyList(std::string_view component, std::string_view property, std::string_view commaText)
{
    // The editor is destroyed when this returns, which is when buffered text kinds are written
    // back to the widget.
    const auto editor = m_target.editList(component, property);
    if (!editor)
        return;
    std::vector<std::string> items = i18n::ParseCommaText(commaText);
    for (auto& item : items)
        item = toUtf8(item);
    const std::vector<std::string> current = editor->items();
    if (current == items)
        return;
    // Changes only what differs: current {a, b, c} and wanted {a, x} give setItem(1, "x") and one
    // removeLast.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= current.size())
            editor->append(items[i]);
        else if (current[i] != items[i])
            editor->setItem(i, items[i]);
    }
    for (std::size_t count = current.size(); count > items.size(); --count)
        editor->removeLast();
}
