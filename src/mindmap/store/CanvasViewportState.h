#pragma once

#include <QObject>

#include "mindmap/store/ObservationScope.h"

// The viewport's one observed field, as an observation scope records its reads.
enum class ViewportField { zoomScale };

// The zoom factor of the mind-map canvas. Not part of the document: every store starts at 1.0.
class CanvasViewportState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CanvasViewportState)

public:
    static constexpr double minimumZoom = 0.25;
    static constexpr double maximumZoom = 3.0;
    static constexpr double zoomStep = 1.15;

    explicit CanvasViewportState(QObject *parent = nullptr);

    double zoomScale() const
    {
        ObservationScope::report(this, ViewportField::zoomScale);
        return m_zoomScale;
    }
    // A direct assignment (a view's two-way binding): stored unclamped, notified on a change.
    void setZoomScale(double zoomScale);

    // Within 0.25 to 3.0; a value that is not a number gives 0.25.
    static double clampedZoom(double zoom);
    // Stores the clamped value unless it is within the machine epsilon of the current one.
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void zoomReset();

signals:
    void zoomScaleChanged(double zoomScale);

private:
    double m_zoomScale = 1.0;
};
