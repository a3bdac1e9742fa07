#pragma once

#include "platform/Math.h"

namespace eng {

// How the world is laid onto the 720x1280 canvas: 128 canvas pixels per world unit,
// world (0, 0) at the canvas centre, world y up and canvas y down. World z is depth
// only and has no place on the canvas.
constexpr float kPixelsPerUnit = 128.0f;
constexpr Vec2 kCanvasCentre{360.0f, 640.0f};

constexpr Vec2 WorldToCanvas(Vec3 world) {
    return {kCanvasCentre.x + world.x * kPixelsPerUnit, kCanvasCentre.y - world.y * kPixelsPerUnit};
}

constexpr Vec3 CanvasToWorld(Vec2 canvas) {
    return {(canvas.x - kCanvasCentre.x) / kPixelsPerUnit,
            (kCanvasCentre.y - canvas.y) / kPixelsPerUnit, 0.0f};
}

}  // namespace eng
