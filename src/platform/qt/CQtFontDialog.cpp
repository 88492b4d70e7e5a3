/*
 * Builds a modal font chooser from a LOGFONT and a COLORREF and turns the user's choices back into
 * a LOGFONT. The constructor fills the face, style and size boxes from the given font and adds the
 * effects group only when asked. It wires the controls to UpdateSample, which rebuilds the LOGFONT
 * through GetLogFont and shows it in the sample label. GetLogFont starts from the stored copy of
 * the given font, so fields without a control pass through unchanged. PointsOfHeight and
 * HeightOfPoints convert between heights and points at 96 dots per inch, and accept will not close
 * while the size box holds no valid size.
 */
#include "platform/qt/CQtFontDialog.h"

#include "platform/FontFamilies.h"
#include "platform/cp932.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Upper bound for both the size box's validator and GetPointSize; accept refuses anything above
// it.
constexpr int kMaxPoints = 1638;
// Sizes offered in the list; the box is editable, so any whole number from 1 to kMaxPoints may
// also be typed.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Style choices in the order of the platform's dialog.
const char* const kStyles[] = {"標準", "斜体", "太字", "太字 斜体"};

// lfFaceName need not end in a zero; strnlen stops at LF_FACESIZE, so a full field gives
// LF_FACESIZE characters and nothing is read past the array.
std::string FaceOf(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// A 24 by 14 pixel icon filled with the colour and outlined in black; the rectangle is shrunk by
// one pixel on the right and bottom so the outline stays inside the pixmap.
QIcon Swatch(COLORREF color)
{
    QPixmap pixmap(24, 14);
    pixmap.fill(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

// Example: a height of −16 gives 16 × 72 / 96 = 12 points; the sign is dropped and the result
// rounded to nearest, so −15 gives 11.25, which becomes 11.
int PointsOfHeight(LONG height)
{
    return int(std::lround(std::abs(double(height)) * 72.0 / 96.0));
}

// Example: 12 points gives ceil((240 − 1) / 15) = ceil(15.93) = 16, so −16; back again, 16 × 720 /
// 96 = 120 tenths, which is 12 points.
LONG HeightOfPoints(int points)
{
    // The chooser takes MulDiv(height, 720, 96) / 10: the smallest height whose tenths
    // of a point reach points * 10.
    return -LONG(std::ceil((20.0 * points - 1.0) / 15.0));
}

CQtFontDialog::CQtFontDialog(const LOGFONT& font, COLORREF color, bool effects, QWidget* parent)
    : QDialog(parent), m_font(font), m_color(color)
{
    setWindowTitle(ToQString("ﾌｫﾝﾄ"));

    m_face = new QComboBox(this);
    m_face->setObjectName(QStringLiteral("face"));
    const std::string current = FaceOf(font);
    // Each family reported by EnumFontFamilies becomes an item whose FontRole data is the mapped
    // Qt font, so the list draws each name in its own face; returning TRUE continues the
    // enumeration.
    EnumFontFamilies(nullptr, nullptr, [this](const LOGFONT& lf) {
        const QString face = ToQString(FaceOf(lf));
        m_face->addItem(face);
        m_face->setItemData(m_face->count() - 1, QFont(CQtDC::MapFaceName(FaceOf(lf).c_str())), Qt::FontRole);
        return TRUE;
    });
    // A face of a file written elsewhere is kept and offered as it is.
    int index = m_face->findText(ToQString(current));
    // An empty face that is not in the list is not added; std::max then selects the first item.
    if (index < 0 && !current.empty()) {
        m_face->addItem(ToQString(current));
        index = m_face->count() - 1;
    }
    m_face->setCurrentIndex(std::max(index, 0));

    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    for (const char* style : kStyles)
        m_style->addItem(ToQString(style));
    // Index into kStyles: 1 for italic plus 2 for bold, so bold italic is 3. A weight below
    // FW_BOLD, such as 600, counts as regular here.
    m_initialStyle = (font.lfItalic ? 1 : 0) + (font.lfWeight >= FW_BOLD ? 2 : 0);
    m_style->setCurrentIndex(m_initialStyle);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    // The validator limits typed values, but intermediate input such as an empty box can still
    // stand, so GetPointSize and accept check the range again.
    m_size->lineEdit()->setValidator(new QIntValidator(1, kMaxPoints, m_size));
    for (int size : kSizes)
        m_size->addItem(QString::number(size));
    const int points = PointsOfHeight(font.lfHeight);
    // A height of 0 gives 0 points, and the box then opens on 10.
    m_size->setEditText(QString::number(points > 0 ? points : 10));

    auto* form = new QFormLayout;
    form->addRow(ToQString("ﾌｫﾝﾄ名(&F):"), m_face);
    form->addRow(ToQString("ｽﾀｲﾙ(&Y):"), m_style);
    form->addRow(ToQString("ｻｲｽﾞ(&S):"), m_size);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);

    // Without effects the strike-out, underline and colour pointers stay null; GetLogFont and
    // SetColor test them before use.
    if (effects) {
        auto* box = new QGroupBox(ToQString("文字飾り"), this);
        auto* boxLayout = new QVBoxLayout(box);
        m_strikeOut = new QCheckBox(ToQString("取り消し線(&K)"), box);
        m_strikeOut->setObjectName(QStringLiteral("strikeOut"));
        m_strikeOut->setChecked(font.lfStrikeOut != 0);
        m_underline = new QCheckBox(ToQString("下線(&U)"), box);
        m_underline->setObjectName(QStringLiteral("underline"));
        m_underline->setChecked(font.lfUnderline != 0);
        m_colorButton = new QPushButton(ToQString("色(&C)..."), box);
        m_colorButton->setObjectName(QStringLiteral("color"));
        m_colorButton->setAutoDefault(false);
        connect(m_colorButton, &QPushButton::clicked, this, &CQtFontDialog::ChooseColor);
        boxLayout->addWidget(m_strikeOut);
        boxLayout->addWidget(m_underline);
        auto* colorRow = new QHBoxLayout;
        colorRow->addWidget(m_colorButton);
        colorRow->addStretch();
        boxLayout->addLayout(colorRow);
        layout->addWidget(box);
        connect(m_strikeOut, &QCheckBox::toggled, this, &CQtFontDialog::UpdateSample);
        connect(m_underline, &QCheckBox::toggled, this, &CQtFontDialog::UpdateSample);
    }

    auto* sampleBox = new QGroupBox(ToQString("ｻﾝﾌﾟﾙ"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    m_sample = new QLabel(ToQString("AaBbYyZz ｱｲｳ あア亜"), sampleBox);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(64);
    m_sample->setMinimumWidth(300);
    sampleLayout->addWidget(m_sample);
    layout->addWidget(sampleBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CQtFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CQtFontDialog::reject);
    layout->addWidget(buttons);

    // Connected only after every control is filled, so filling them does not redraw the sample;
    // SetColor then draws it once.
    connect(m_face, &QComboBox::currentIndexChanged, this, &CQtFontDialog::UpdateSample);
    connect(m_style, &QComboBox::currentIndexChanged, this, &CQtFontDialog::UpdateSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &CQtFontDialog::UpdateSample);
    SetColor(color);
}

// Returns 0 for text that is not a number or lies outside 1 to kMaxPoints; callers treat 0 as no
// valid size.
int CQtFontDialog::GetPointSize() const
{
    bool ok = false;
    const int points = m_size->currentText().trimmed().toInt(&ok);
    return ok && points >= 1 && points <= kMaxPoints ? points : 0;
}

LOGFONT CQtFontDialog::GetLogFont() const
{
    // Starting from the given font keeps every field without a control, such as the character set,
    // as it came.
    LOGFONT font = m_font;
    const int points = GetPointSize();
    // An invalid size leaves the given height unchanged.
    if (points > 0)
        font.lfHeight = HeightOfPoints(points);
    font.lfWidth = 0;
    // An untouched style keeps the weight it came with.
    const int style = m_style->currentIndex();
    // Example: a font of weight 600 opens as style 0; left on index 0 it keeps 600, while picking
    // index 2 sets FW_BOLD and drops the original weight.
    if (style != m_initialStyle) {
        font.lfItalic = (style == 1 || style == 3) ? 1 : 0;
        font.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
    }
    if (m_strikeOut)
        font.lfStrikeOut = m_strikeOut->isChecked() ? 1 : 0;
    if (m_underline)
        font.lfUnderline = m_underline->isChecked() ? 1 : 0;
    const std::string face = FromQString(m_face->currentText());
    // The byte count comes from SafeTruncateLength with a limit of LF_FACESIZE − 1; the field is
    // zeroed first, so the bytes after the copied name are zeros.
    const int n = SafeTruncateLength(face.c_str(), int(face.size()), LF_FACESIZE - 1);
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, face.data(), size_t(n));
    return font;
}

void CQtFontDialog::SetColor(COLORREF color)
{
    // Only the red, green and blue bytes are kept; the top byte is cleared.
    m_color = color & 0x00FFFFFFu;
    if (m_colorButton)
        m_colorButton->setIcon(Swatch(m_color));
    UpdateSample();
}

void CQtFontDialog::ChooseColor()
{
    const QColor chosen = QColorDialog::getColor(QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)), this,
                                                 ToQString("色の設定"));
    // QColorDialog returns an invalid colour when cancelled, so the colour then stays as it was.
    if (chosen.isValid())
        SetColor(RGB(chosen.red(), chosen.green(), chosen.blue()));
}

void CQtFontDialog::UpdateSample()
{
    // Does nothing until the sample label has been created.
    if (!m_sample)
        return;
    const LOGFONT lf = GetLogFont();
    QFont font(CQtDC::MapFaceName(FaceOf(lf).c_str()));
    // The height is shown as a pixel size limited to 1–96, so a 1000-point font (height −1334)
    // still previews at 96 pixels.
    font.setPixelSize(std::clamp(int(std::abs(lf.lfHeight)), 1, 96));
    font.setItalic(lf.lfItalic != 0);
    font.setBold(lf.lfWeight >= FW_BOLD);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, QColor(GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)));
    m_sample->setPalette(palette);
}

void CQtFontDialog::accept()
{
    // Keeps the dialog open and returns focus to the size box when GetPointSize finds no valid
    // size, such as an empty box or 0.
    if (GetPointSize() == 0) {
        QMessageBox::warning(this, windowTitle(), ToQString("ｻｲｽﾞは 1 から 1638 までの数字で指定してください。"));
        m_size->setFocus();
        return;
    }
    QDialog::accept();
}
