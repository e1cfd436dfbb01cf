#pragma once

#include <QColor>
#include <QGroupBox>

// A group box on the settings panel. Its title can take the panel's text colour while the fields inside keep
// the desktop's colours: a palette given to the box would reach every field in it.
class PanelGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit PanelGroupBox(QWidget* parent = nullptr);

    // An invalid colour gives the title the box's own text colour again.
    void setTitleColour(const QColor& colour);
    QColor titleColour() const { return m_titleColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_titleColour;
};
