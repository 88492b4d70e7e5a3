// The program's font dialog: the face (the families the drawing layer offers), the
// style, the size in points and, with effects, strike-out, underline and the text
// colour, with a sample. It opens on the font and colour it is given and gives all of
// them back, as the platform's font dialog with effects does. Sizes are on the
// reference screen of 96 dots per inch.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class CQtFontDialog : public QDialog {
    Q_OBJECT
public:
    // effects: CF_EFFECTS, the strike-out, underline and colour choices.
    CQtFontDialog(const LOGFONT& font, COLORREF color, bool effects, QWidget* parent = nullptr);

    // The chosen font; its height gives the chosen point size back when it is turned
    // into points and truncated, as the font chooser does.
    LOGFONT GetLogFont() const;
    COLORREF GetColor() const { return m_color; }
    int GetPointSize() const;

    // What the colour button does after the user picked a colour.
    void SetColor(COLORREF color);

    QComboBox* FaceBox() const { return m_face; }
    QComboBox* StyleBox() const { return m_style; }
    QComboBox* SizeBox() const { return m_size; }
    QCheckBox* StrikeOutBox() const { return m_strikeOut; }
    QCheckBox* UnderlineBox() const { return m_underline; }
    QPushButton* ColorButton() const { return m_colorButton; }

    void accept() override;

private:
    void ChooseColor();
    void UpdateSample();

    LOGFONT m_font;
    COLORREF m_color;
    int m_initialStyle = 0;
    QComboBox* m_face = nullptr;
    QComboBox* m_style = nullptr;
    QComboBox* m_size = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QCheckBox* m_underline = nullptr;
    QPushButton* m_colorButton = nullptr;
    QLabel* m_sample = nullptr;
};

// Points of a LOGFONT height on the 96 dots-per-inch reference screen (a negative
// height is the character height); 0 for a height of 0.
int PointsOfHeight(LONG height);
// The character height (negative) for a size in whole points whose conversion back to
// points, truncated, gives the size again.
LONG HeightOfPoints(int points);
