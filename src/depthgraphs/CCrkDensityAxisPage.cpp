/*
 * Builds the page on the aperture-width axis page, using its own dialog resource and the title
 * 開口幅軸.
 */
#include "depthgraphs/CCrkDensityAxisPage.h"

#include "DepthGraphResources.h"

CCrkDensityAxisPage::CCrkDensityAxisPage() : CAcmWidthAxisPage(IDD_CRK_DENSITY_AXIS, "開口幅軸") {}
