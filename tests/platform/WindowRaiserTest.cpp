#include "platform/WindowRaiser.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

xcb_focus_in_event_t eventoDeFoco(uint8_t especie, uint8_t detalhe, xcb_window_t janela)
{
    xcb_focus_in_event_t e{};
    e.response_type = especie;
    e.detail = detalhe;
    e.event = janela;
    e.mode = XCB_NOTIFY_MODE_NORMAL;
    return e;
}

} // namespace

TEST(WindowRaiserTest, OnlyTheWindowsOwnKeyboardFocusEventsCount)
{
    const QByteArray xcb("xcb_generic_event_t");
    const struct
    {
        xcb_focus_in_event_t evento;
        std::optional<bool> esperado;
    } casos[] = {
        {eventoDeFoco(XCB_FOCUS_IN, XCB_NOTIFY_DETAIL_NONLINEAR, 42), true},
        // Sent by another client (the high bit of the type).
        {eventoDeFoco(XCB_FOCUS_IN | 0x80, XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL, 42), true},
        {eventoDeFoco(XCB_FOCUS_OUT, XCB_NOTIFY_DETAIL_NONLINEAR, 42), false},
        // Focus that only follows the pointer over the window.
        {eventoDeFoco(XCB_FOCUS_IN, XCB_NOTIFY_DETAIL_POINTER, 42), std::nullopt},
        {eventoDeFoco(XCB_FOCUS_OUT, XCB_NOTIFY_DETAIL_POINTER_ROOT, 42), std::nullopt},
        {eventoDeFoco(XCB_FOCUS_IN, XCB_NOTIFY_DETAIL_NONLINEAR, 43), std::nullopt},
        {eventoDeFoco(XCB_KEY_PRESS, XCB_NOTIFY_DETAIL_NONLINEAR, 42), std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.evento.response_type));
        EXPECT_EQ(Platform::WindowRaiser::mudancaDeFoco(xcb, &c.evento, 42), c.esperado);
    }
    const xcb_focus_in_event_t entrada = casos[0].evento;
    EXPECT_EQ(Platform::WindowRaiser::mudancaDeFoco("windows_generic_MSG", &entrada, 42),
              std::nullopt);
    EXPECT_EQ(Platform::WindowRaiser::mudancaDeFoco(xcb, nullptr, 42), std::nullopt);
}

TEST(WindowRaiserTest, OnlyTheWindowsOwnMapNotifyCountsAsMapped)
{
    const QByteArray xcb("xcb_generic_event_t");
    const auto mapa = [](uint8_t especie, xcb_window_t janela) {
        xcb_map_notify_event_t e{};
        e.response_type = especie;
        e.event = janela;
        e.window = janela;
        return e;
    };
    const struct
    {
        xcb_map_notify_event_t evento;
        bool esperado;
    } casos[] = {
        {mapa(XCB_MAP_NOTIFY, 42), true},
        {mapa(XCB_MAP_NOTIFY | 0x80, 42), true},
        {mapa(XCB_MAP_NOTIFY, 43), false},
        {mapa(XCB_UNMAP_NOTIFY, 42), false},
        {mapa(XCB_MAP_REQUEST, 42), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.evento.response_type));
        EXPECT_EQ(Platform::WindowRaiser::mapeada(xcb, &c.evento, 42), c.esperado);
    }
    EXPECT_FALSE(Platform::WindowRaiser::mapeada("windows_generic_MSG", &casos[0].evento, 42));
    EXPECT_FALSE(Platform::WindowRaiser::mapeada(xcb, nullptr, 42));
}
