#pragma once

// A result window whose renderings are counted, for the window tests.

namespace zev::test {

template <class Window>
class Counting : public Window {
public:
    using Window::Window;
    void Render() override
    {
        ++renders;
        Window::Render();
    }
    int renders = 0;
};

} // namespace zev::test
