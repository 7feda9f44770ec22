#include "app/qt_translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zev::app {

namespace {

// Qt 6 looks the standard button texts of message boxes and button boxes ("Cancel", "&Yes")
// up in the context "QPlatformTheme", but the Slovak catalogue still carries them under
// their former context "QDialogButtonBox". This translator answers the new context from the
// old one; every other lookup it leaves to the catalogue itself.
class ButtonTextTranslator : public QTranslator {
public:
    ButtonTextTranslator(const QTranslator& catalogue, QObject* parent)
        : QTranslator(parent), catalogue_(catalogue)
    {
    }

    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): QTranslator's signature
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QPlatformTheme") != 0)
            return {};
        return catalogue_.translate("QDialogButtonBox", sourceText, disambiguation, n);
    }

    bool isEmpty() const override { return catalogue_.isEmpty(); }

private:
    const QTranslator& catalogue_;
};

} // namespace

bool InstallQtTranslations(QCoreApplication& app)
{
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    QCoreApplication::installTranslator(catalogue);
    // A child of the catalogue, so that it never outlives the catalogue it reads.
    QCoreApplication::installTranslator(new ButtonTextTranslator(*catalogue, catalogue));
    return true;
}

} // namespace zev::app
