#include "mindmap/store/CanvasViewportState.h"

#include <cmath>
#include <limits>

CanvasViewportState::CanvasViewportState(QObject *parent)
    : QObject(parent)
{}

void CanvasViewportState::setZoomScale(double zoomScale)
{
    // NaN differs from itself: an assignment of NaN over NaN is no change.
    if (zoomScale == m_zoomScale || (std::isnan(zoomScale) && std::isnan(m_zoomScale)))
        return;
    m_zoomScale = zoomScale;
    emit zoomScaleChanged(m_zoomScale);
}

double CanvasViewportState::clampedZoom(double zoom)
{
    if (std::isnan(zoom))
        return minimumZoom;
    return std::min(std::max(zoom, minimumZoom), maximumZoom);
}

void CanvasViewportState::setZoom(double zoom)
{
    const double c = clampedZoom(zoom);
    if (std::abs(c - m_zoomScale) <= std::numeric_limits<double>::epsilon())
        return;
    m_zoomScale = c;
    emit zoomScaleChanged(m_zoomScale);
}

void CanvasViewportState::zoomIn()
{
    setZoom(m_zoomScale * zoomStep);
}

void CanvasViewportState::zoomOut()
{
    setZoom(m_zoomScale / zoomStep);
}

void CanvasViewportState::zoomReset()
{
    setZoom(1.0);
}
