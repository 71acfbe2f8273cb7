#include "mindmap/store/CanvasViewportState.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QSignalSpy>

TEST(CanvasViewportStateTest, SetZoomClampsAndIgnoresNoChange)
{
    CanvasViewportState viewport;
    EXPECT_EQ(viewport.zoomScale(), 1.0);
    QSignalSpy changed(&viewport, &CanvasViewportState::zoomScaleChanged);
    viewport.setZoom(10);
    EXPECT_EQ(viewport.zoomScale(), 3.0);
    viewport.zoomIn();
    EXPECT_EQ(changed.count(), 1);
    viewport.setZoom(0.1);
    EXPECT_EQ(viewport.zoomScale(), 0.25);
    viewport.setZoom(1.0);
    viewport.setZoom(std::nan(""));
    EXPECT_EQ(viewport.zoomScale(), 0.25);
    EXPECT_EQ(changed.count(), 4);
    // Within the machine epsilon is no change.
    viewport.setZoom(0.25 + 1e-17);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(CanvasViewportState::clampedZoom(-INFINITY), 0.25);
    EXPECT_EQ(CanvasViewportState::clampedZoom(INFINITY), 3.0);
}

TEST(CanvasViewportStateTest, StepsOutReachTheFloorOnTheTenthAndThenNotifyNobody)
{
    CanvasViewportState viewport;
    viewport.zoomOut();
    EXPECT_EQ(viewport.zoomScale(), 0.8695652173913044);
    viewport.zoomReset();
    QSignalSpy changed(&viewport, &CanvasViewportState::zoomScaleChanged);
    for (int step = 1; step <= 9; ++step) {
        viewport.zoomOut();
        EXPECT_GT(viewport.zoomScale(), 0.25) << step;
    }
    viewport.zoomOut();
    EXPECT_EQ(viewport.zoomScale(), 0.25);
    EXPECT_EQ(changed.count(), 10);
    viewport.zoomOut();
    EXPECT_EQ(changed.count(), 10);

    // A direct assignment is kept as it is; the next step clamps.
    viewport.setZoomScale(5.0);
    EXPECT_EQ(viewport.zoomScale(), 5.0);
    viewport.zoomIn();
    EXPECT_EQ(viewport.zoomScale(), 3.0);
}
