#include "platform/qt/QtMeasureDC.h"

#include "platform/MeasureDC.h"
#include "platform/qt/CQtDC.h"

#include <QImage>

namespace {

// The image is a base class so that it is made before, and destroyed after, the
// painter of CQtDC.
struct ReferenceSurface {
    QImage image;
    ReferenceSurface() : image(16, 16, QImage::Format_ARGB32_Premultiplied)
    {
        const int dotsPerMeter = qRound(96 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
    }
};

class CQtMeasureDC : private ReferenceSurface, public CQtDC {
public:
    CQtMeasureDC() : ReferenceSurface(), CQtDC(&image) { SetRoundExtentsUp(true); }
};

} // namespace

void InstallQtMeasureDC()
{
    SetMeasureDCFactory([]() -> std::unique_ptr<CDC> { return std::make_unique<CQtMeasureDC>(); });
}
