#include <memory>

#include "hosts/browser/BrowserProgram.h"
#include "hosts/browser/DemoApp.h"

int main() {
    // The program lives as long as its page, which never returns to here.
    auto* program = new hosts::BrowserProgram();
    program->run([] { return std::make_unique<hosts::DemoApp>(); });
    return 0;
}
