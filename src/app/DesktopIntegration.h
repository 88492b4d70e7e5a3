// How the program fits into the desktop: Qt's own Japanese texts for the standard
// dialogs and buttons, and the desktop entry and MIME types of its two document kinds,
// written for the user at start-up so that the file manager opens .tvp and .tvq files
// with the program (the shell registration of the Windows program).
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Loads Qt's Japanese translations (qtbase_ja) for the standard dialogs and buttons;
// the translator belongs to app. Null when they are not installed: the program then
// keeps Qt's English texts.
QTranslator* InstallQtTranslations(QCoreApplication& app);

// The program speaks Japanese whatever the user's locale: Japanese is the default locale
// (dates, numbers and names in the standard dialogs), and the texts Qt's translations
// lack come from the program (CQtTextsJa, installed for app and returned).
QTranslator* UseJapaneseLocale(QCoreApplication& app);

// The MIME type of a document kind from its document-template string (resource 129 or
// 130): "application/x-" and the file type id in lower case, dots turned into dashes
// ("Vrdlex.Document" -> "application/x-vrdlex-document").
QString MimeTypeOfDocString(const char* docString);

// The desktop entry (applications/varndel.desktop) and the MIME types
// (mime/packages/varndel.xml) for the program, under dataHome ($XDG_DATA_HOME when
// empty, else ~/.local/share). Files already as they should be are left alone; when
// one changed and runUpdaters is set, the desktop's update-mime-database and
// update-desktop-database run if they are there (their failure is ignored). FALSE when
// a file could not be written.
bool RegisterDesktopFileTypes(const QString& programPath, const QString& dataHome = QString(),
                              bool runUpdaters = true);

// The folder the desktop files go to: $XDG_DATA_HOME, else ~/.local/share.
QString DesktopDataHome();
