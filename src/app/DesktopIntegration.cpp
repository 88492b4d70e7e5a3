/*
 * Builds the desktop entry and the shared-MIME-info package for the two document kinds from their
 * template strings. Each file is written under the data folder only when its bytes differ, and the
 * desktop's cache updater runs only for a file that changed. The file also installs the Japanese
 * locale and Qt's own translations. DesktopEntry and MimePackage read the same two resources
 * through MimeTypeOfDocString, so the entry's MimeType list and the package's types stay in step.
 * WriteIfChanged reports a write through its flag, which RegisterDesktopFileTypes uses to choose
 * the updaters.
 */
#include "app/DesktopIntegration.h"

#include "ShellResources.h"
#include "app/CQtTextsJa.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTranslator>

namespace {

// The fields of a document-template string: window title, document name, File New
// name, filter name, extension, file type id and file type name.
enum DocFieldIndex { kFileNewName = 2, kFilterName = 3, kExtension = 4, kTypeId = 5, kTypeName = 6 };

QString DocField(const char* docString, int field)
{
    // A null string counts as empty. Fields are split on newlines, so a string without one is a
    // single field, and any index past the last field gives an empty QString.
    const QStringList fields = ToQString(docString ? docString : "").split(QLatin1Char('\n'));
    return field < fields.size() ? fields[field] : QString();
}

QString XmlEscaped(const QString& text)
{
    // toHtmlEscaped covers &, <, > and double quotes; the apostrophe is added so the text is safe
    // inside either kind of XML quote.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

// One argument of a desktop entry's Exec key: quoted where it holds a reserved
// character, '%' doubled, and escaped once more as a string value.
QString ExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    // An empty argument is quoted too, so it survives as a separate empty argument.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    QString out;
    if (quote) {
        out += QLatin1Char('"');
        for (QChar c : argument) {
            // Inside the quotes only these four characters get a backslash. For example, a\b
            // becomes "a\\b", and the string-value pass below doubles that again to "a\\\\b".
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    } else {
        out = argument;
    }
    // '%' is doubled after quoting, so it is never read as a field code like the %F the Exec line
    // appends.
    out.replace(QLatin1Char('%'), QStringLiteral("%%"));
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

QByteArray DesktopEntry(const QString& programPath)
{
    QStringList types;
    for (UINT id : {UINT(IDR_TAVIXATYPE), UINT(IDR_DISCODATTYPE)})
        types << MimeTypeOfDocString(LoadShellString(id));
    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=Varndel\n");
    entry += QStringLiteral("Comment=Borehole discontinuities, stereonets and depth profiles\n");
    entry += QStringLiteral("Comment[ja]=") + ToQString("ボーリング孔の不連続面データと解析図") + QLatin1Char('\n');
    // %F lets the file manager pass any number of selected files.
    entry += QStringLiteral("Exec=") + ExecArgument(programPath) + QStringLiteral(" %F\n");
    entry += QStringLiteral("Terminal=false\n");
    entry += QStringLiteral("Categories=Science;Geoscience;\n");
    // The list ends with a semicolon, as the desktop-entry format wants for a multi-value key.
    entry += QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n");
    return entry.toUtf8();
}

QByteArray MimePackage()
{
    QString xml;
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xml += QStringLiteral("<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    for (UINT id : {UINT(IDR_TAVIXATYPE), UINT(IDR_DISCODATTYPE)}) {
        const char* docString = LoadShellString(id);
        xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(XmlEscaped(MimeTypeOfDocString(docString)));
        xml += QStringLiteral("    <comment>%1</comment>\n").arg(XmlEscaped(DocField(docString, kTypeName)));
        // The default comment takes the type-name field, and the Japanese comment takes the File
        // New name field.
        xml += QStringLiteral("    <comment xml:lang=\"ja\">%1</comment>\n").arg(XmlEscaped(DocField(docString, kFileNewName)));
        // The glob is '*' followed by the extension field exactly as stored.
        xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(XmlEscaped(DocField(docString, kExtension)));
        xml += QStringLiteral("  </mime-type>\n");
    }
    xml += QStringLiteral("</mime-info>\n");
    return xml.toUtf8();
}

// Writes the file unless it already holds these bytes. changed tells whether it wrote.
bool WriteIfChanged(const QString& path, const QByteArray& bytes, bool* changed)
{
    QFile existing(path);
    // A file that cannot be opened, or that differs, falls through to the write. Equal contents
    // return early and leave changed untouched, so callers must start it at false.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    // The folder chain is created first, because QSaveFile writes its temporary file beside the
    // target.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any old file in
    // place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    *changed = true;
    return true;
}

void RunIfPresent(const char* program, const QString& folder)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    // The tool is only started and never waited for; a tool that is not on the path is skipped.
    if (!path.isEmpty())
        QProcess::startDetached(path, {folder});
}

} // namespace

QTranslator* InstallQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // On a failed load or install, the translator is deleted at once rather than left parented to
    // app.
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !app.installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QTranslator* UseJapaneseLocale(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* texts = new CQtTextsJa(&app);
    app.installTranslator(texts);
    return texts;
}

QString MimeTypeOfDocString(const char* docString)
{
    QString id = DocField(docString, kTypeId).toLower();
    id.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("application/x-") + id;
}

QString DesktopDataHome()
{
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the home fallback is used.
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return home;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool RegisterDesktopFileTypes(const QString& programPath, const QString& dataHome, bool runUpdaters)
{
    // A line break in the path would split the Exec line of the entry, so such a path is refused
    // before anything is written.
    if (programPath.isEmpty() || programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r')))
        return false;
    const QString home = dataHome.isEmpty() ? DesktopDataHome() : dataHome;
    bool entryChanged = false;
    bool mimeChanged = false;
    // Because of the &&, the MIME package is only written when the entry write succeeded;
    // otherwise mimeChanged stays false.
    const bool ok = WriteIfChanged(home + QStringLiteral("/applications/varndel.desktop"), DesktopEntry(programPath),
                                   &entryChanged) &&
                    WriteIfChanged(home + QStringLiteral("/mime/packages/varndel.xml"), MimePackage(), &mimeChanged);
    // The updaters follow the change flags, not ok: if the package write fails after the entry
    // changed, the desktop database is still refreshed.
    if (runUpdaters) {
        if (mimeChanged)
            RunIfPresent("update-mime-database", home + QStringLiteral("/mime"));
        if (entryChanged)
            RunIfPresent("update-desktop-database", home + QStringLiteral("/applications"));
    }
    return ok;
}
