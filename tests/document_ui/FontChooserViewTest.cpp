// The font chooser on screen: it opens on the attribute's face, size and colour and
// gives all three back, so that the text colour of captions, legends and text items
// can be changed.
#include "document/CFontAttr.h"
#include "document/CFontChooser.h"
#include "platform/qt/CQtFontDialog.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

class FontChooserView : public ::testing::Test {
protected:
    void SetUp() override { m_previous = SetUiServices(&m_qt); }
    void TearDown() override { SetUiServices(m_previous); }
    CQtUiServices m_qt;
    IUiServices* m_previous = nullptr;
};

struct Shown {
    QString face;
    QString size;
    int style = -1;
    bool underline = false;
    bool found = false;
};

TEST_F(FontChooserView, OpensOnTheAttributeAndGivesFaceSizeAndColourBack)
{
    CFontAttr attr;
    attr.SetFaceName("ＭＳ 明朝");
    attr.SetPointSize(12);
    attr.SetColor(RGB(0, 0, 255));
    LOGFONT lf = attr.GetLogFont();
    lf.lfUnderline = 1;
    attr.SetLogFont(lf);

    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CQtFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "not the program's font dialog";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        shown.found = true;
        shown.face = dialog->FaceBox()->currentText();
        shown.size = dialog->SizeBox()->currentText();
        shown.style = dialog->StyleBox()->currentIndex();
        shown.underline = dialog->UnderlineBox()->isChecked();
        // The colour button opens the colour dialog; the user picks dark red there.
        QTimer::singleShot(0, [] {
            auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colors, nullptr);
            colors->setCurrentColor(QColor(128, 0, 0));
            colors->accept();
        });
        dialog->ColorButton()->click();
        dialog->SizeBox()->setEditText(QStringLiteral("14"));
        dialog->StyleBox()->setCurrentIndex(2); // bold
        dialog->accept();
    });
    CFontChooser chooser;
    ASSERT_EQ(chooser.DoModal(&attr), IDOK);
    ASSERT_TRUE(shown.found);
    EXPECT_EQ(shown.face, ToQString("ＭＳ 明朝"));
    EXPECT_EQ(shown.size, QStringLiteral("12"));
    EXPECT_EQ(shown.style, 0);
    EXPECT_TRUE(shown.underline);

    EXPECT_EQ(attr.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(attr.GetPointSize(), 14);
    EXPECT_EQ(attr.GetColor(), RGB(128, 0, 0));
    EXPECT_EQ(attr.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(attr.GetLogFont().lfUnderline, 1);
}

// Every whole size the dialog offers comes back as the same size, and OK on an
// untouched dialog changes nothing.
TEST_F(FontChooserView, UntouchedDialogKeepsEverySize)
{
    for (int points : {8, 9, 10, 11, 12, 14, 16, 20, 36, 72}) {
        SCOPED_TRACE(points);
        CFontAttr attr;
        attr.SetPointSize(points);
        attr.SetColor(RGB(10, 20, 30));
        const CString face = attr.GetFaceName();
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
        CFontChooser chooser;
        ASSERT_EQ(chooser.DoModal(&attr), IDOK);
        EXPECT_EQ(attr.GetPointSize(), points);
        EXPECT_EQ(attr.GetColor(), RGB(10, 20, 30));
        EXPECT_EQ(attr.GetFaceName(), face);
    }
}

} // namespace
