#include <memory>

#include "hosts/browser/BrowserProgram.h"
#include "hosts/browser/DemoApp.h"

int main() {
    // The program lives as long as its page, which never returns to here.
    auto* program = new engine::BrowserProgram();
    program->run([] { return std::make_unique<engine::DemoApp>(); });
    return 0;
}
