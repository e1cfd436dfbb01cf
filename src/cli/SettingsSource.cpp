/*
 * Turns a settings file, standard input (named "-") or the setup tool's configuration into a
 * SettingsSource, then into device settings, either with the editor's limits or as the text stores
 * them. fromFile first checks a named file with the shared regular-file reader and turns each
 * failure into a CliError with kBadInput that names the file; standard input is read whole and its
 * settings value is taken from the INI document. editorSettings runs the text through
 * GivenRecordingSink, which applies each field both raw and limited and notes in given what the
 * text held. A load that throws std::exception stops quietly, keeping the fields already set.
 */
#include "cli/SettingsSource.h"

#include "base/IniDocument.h"
#include "base/IniFile.h"
#include "base/RegularFile.h"
#include "cli/CliError.h"
#include "cli/CliTexts.h"
#include "cli/FieldValues.h"
#include "cli/ProcessStart.h"
#include "cli/StandardInput.h"
#include "config/ToolConfig.h"
#include "device/DeviceSettingsSink.h"
#include "device/EditorLimitedSink.h"
#include "device/SettingsFile.h"
#include "device/SettingsTextLoader.h"

#include <QFileInfo>

using CliTexts::tr;

namespace
{

// Always throws a CliError with kBadInput, with the file and the reason filled into the
// reading-failure text.
[[noreturn]] void unreadable(const QString& file, const QString& reason)
{
    throw CliError(kBadInput, tr("strCliCannotRead").arg(file, reason).toStdString());
}

// Standard input up to the limit of any file the tool reads; a pipe or a terminal is fine here.
std::string readStandardInput()
{
    // Reads in 4096-byte chunks and appends each one until a read returns zero bytes, which marks
    // the end of the input.
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const StandardInput::Read read = StandardInput::read(buffer, sizeof buffer);
        // Ctrl-C is checked before the error and the count, so an interrupted read ends the whole
        // command with kInterrupted.
        if (read.interrupted)
            throw CliError(kInterrupted, {});
        if (!read.error.empty())
            unreadable(tr("strCliStandardInput"), QString::fromStdString(read.error));
        if (read.count == 0)
            return bytes;
        bytes.append(buffer, read.count);
        // Checked after appending, so the input fails as soon as it passes kMaxFileBytes by even
        // one byte.
        if (bytes.size() > IniFile::kMaxFileBytes)
            unreadable(tr("strCliStandardInput"), tr("strCliTooLarge"));
    }
}

// The editor's loading, noting per field what the text held before any limit.
class GivenRecordingSink : public SettingsSink
{
public:
    // m_limited writes into the caller's settings and m_raw into the private m_rawSettings.
    // m_rawSettings is declared before m_raw, so m_raw binds to a record that is already
    // constructed.
    GivenRecordingSink(DeviceSettings& settings, GivenValues& given)
        : m_limited(settings), m_raw(m_rawSettings), m_given(given)
    {
    }

    void setOdo1(int v) override { take(SettingsField::Odo1, &SettingsSink::setOdo1, v); }
    void setOdo2(int v) override { take(SettingsField::Odo2, &SettingsSink::setOdo2, v); }
    void setWheelSize1(int v) override { take(SettingsField::WheelSize1, &SettingsSink::setWheelSize1, v); }
    void setWheelSize2(int v) override { take(SettingsField::WheelSize2, &SettingsSink::setWheelSize2, v); }
    void setWeight(int v) override { take(SettingsField::Weight, &SettingsSink::setWeight, v); }
    void setHomeAlt(int v) override { take(SettingsField::HomeAlt, &SettingsSink::setHomeAlt, v); }
    void setHRUpper(int v) override { take(SettingsField::HRUpper, &SettingsSink::setHRUpper, v); }
    void setHRLower(int v) override { take(SettingsField::HRLower, &SettingsSink::setHRLower, v); }
    void setLapMode(int v) override { take(SettingsField::LapMode, &SettingsSink::setLapMode, v); }
    void setLapDist(double v) override { take(SettingsField::LapDist, &SettingsSink::setLapDist, v); }
    void setLapTime(ClockTimeOfDay v) override { take(SettingsField::LapTime, &SettingsSink::setLapTime, v); }
    void setSex(int v) override
    {
        // The flags byte is there: it gives the units even where it leaves them at their defaults.
        m_given.try_emplace(SettingsField::SpeedUnit, QStringLiteral("0"));
        m_given.try_emplace(SettingsField::TimeFormat, QStringLiteral("0"));
        take(SettingsField::Sex, &SettingsSink::setSex, v);
    }
    void setSpeedUnit(int v) override { take(SettingsField::SpeedUnit, &SettingsSink::setSpeedUnit, v); }
    void setWeightUnit(int v) override { take(SettingsField::WeightUnit, &SettingsSink::setWeightUnit, v); }
    void setTempUnit(int v) override { take(SettingsField::TempUnit, &SettingsSink::setTempUnit, v); }
    void setTimeFormat(int v) override { take(SettingsField::TimeFormat, &SettingsSink::setTimeFormat, v); }
    void setSampleRate(int v) override { take(SettingsField::SampleRate, &SettingsSink::setSampleRate, v); }
    void setPCTime(bool v) override { take(SettingsField::PCTime, &SettingsSink::setPCTime, v); }
    // Holds the loader's report of a replaced value until the next take call, which uses it only
    // if it is for the same field.
    void replacedOnLoad(SettingsField field, const std::string& given) override
    {
        m_replaced = field;
        m_replacedText = QString::fromStdString(given);
    }

private:
    // Each value goes to both sinks. given gets the reported text if the loader replaced this
    // field just before; otherwise it gets the raw record's text, free of any limit. Example: if a
    // lap distance is limited by the editor, given still shows the distance as the text held it.
    template <typename Value> void take(SettingsField field, void (SettingsSink::*set)(Value), Value value)
    {
        (m_raw.*set)(value);
        (m_limited.*set)(value);
        m_given[field] = m_replaced == field ? m_replacedText : FieldValues::text(m_rawSettings, field);
        // Cleared after every field, so a report affects at most the one setter call that follows
        // it.
        m_replaced.reset();
    }

    DeviceSettings m_rawSettings;
    EditorLimitedSink m_limited;
    DeviceSettingsSink m_raw;
    GivenValues& m_given;
    std::optional<SettingsField> m_replaced;
    QString m_replacedText;
};

// Only std::exception is caught; the sink keeps whatever the loader had set before the throw.
void loadText(const std::string& text, SettingsSink& sink)
{
    try {
        LoadSettingsText(text, sink);
    } catch (const std::exception&) {
        // As the window: a text that cannot be taken over is left as far as it got.
    }
}

} // namespace

SettingsSource SettingsSource::fromFile(const QString& file, const QByteArray& name)
{
    SettingsSource source;
    // "-" selects standard input; its localized name serves as both the label and the location.
    if (file == QLatin1String("-")) {
        source.label = tr("strCliStandardInput");
        source.location = source.label;
        const IniDocument document(readStandardInput());
        const auto value = document.value(kSettingsSection, kSettingsKey);
        // A missing key leaves text empty, which is rejected below. A value that is present is cut
        // to kMaxValueLength.
        if (value)
            source.text = std::string(value->substr(0, IniFile::kMaxValueLength));
    } else {
        source.label = file;
        source.location = QFileInfo(file).absoluteFilePath();
        const std::string path = name.toStdString();
        // The same reader and limit as every other file the tool takes from outside.
        std::error_code error;
        // The result here is only tested. The text itself comes from ReadSettingsText, with the
        // same limit as the tool's other files.
        if (!ReadRegularFile(path, IniFile::kMaxFileBytes, error)) {
            // Both of these errors get the not-a-regular-file text; any error not listed gets the
            // system's own message.
            if (error == std::errc::invalid_argument || error == std::errc::is_a_directory)
                unreadable(file, tr("strCliNotRegular"));
            if (error == std::errc::file_too_large)
                unreadable(file, tr("strCliTooLarge"));
            if (error == std::errc::no_such_file_or_directory)
                unreadable(file, tr("strCliNoSuchFile"));
            unreadable(file, QString::fromStdString(error.message()));
        }
        source.text = ReadSettingsText(path);
    }
    // An empty text from either branch counts as a file without settings.
    if (source.text.empty())
        throw CliError(kBadInput, tr("strCliHoldsNoSettings").arg(source.label).toStdString());
    return source;
}

// Unlike fromFile, this never rejects an empty text. The configuration path, decoded by
// TextOfName, serves as both the label and the location.
SettingsSource SettingsSource::fromConfig()
{
    // Reading creates nothing, not even the configuration folder.
    const std::string path = ToolConfig::ConfigFileIn(ToolConfig::ConfigFolder());
    const QString label = ProcessStart::TextOfName(QByteArray::fromStdString(path));
    return {label, label, ReadSettingsText(path)};
}

// Starts from a default-constructed record and lets GivenRecordingSink fill given while it applies
// the limits.
DeviceSettings SettingsSource::editorSettings(GivenValues& given) const
{
    DeviceSettings settings;
    GivenRecordingSink sink(settings, given);
    loadText(text, sink);
    return settings;
}

// Loads straight into the record, with no limits and no record of given values.
DeviceSettings SettingsSource::storedSettings() const
{
    DeviceSettings settings;
    DeviceSettingsSink sink(settings);
    loadText(text, sink);
    return settings;
}
