// The procedure of a window class whose windows each have an object that handles their messages.
#pragma once

#include "platform/windowing/window.h"
#include "runtime/boundary.h"
#include "varnholt/base.h"

namespace varnholt {

// `State` is made from the window's handle at WM_CREATE; without memory for it the creation fails.
template <typename State>
LRESULT DispatchToState(const Message& message) {
    return Guarded(
        [&] {
            if (message.id == WM_CREATE)
                SetWindowState(message.window, std::make_shared<State>(message.window));
            const auto state = WindowState<State>(message.window);
            return state ? state->Handle(message) : DefWindowProc(message);
        },
        [&](Failure) { return message.id == WM_CREATE ? LRESULT{-1} : 0; });
}

}  // namespace varnholt
