#include "hosts/common/AbsentServices.h"

#include "hosts/common/Later.h"

namespace hosts {
namespace {

engine::Failure unsupported() {
    return {.kind = engine::Failure::Kind::Unsupported, .message = "no login service"};
}

} // namespace

void AbsentSocial::signIn(const std::vector<std::string>&,
                          engine::Callback<const engine::Status&> done) {
    later(std::move(done), engine::Status(unsupported()));
}

void AbsentSocial::requestPublishPermission(const std::string&,
                                            engine::Callback<const engine::Status&> done) {
    later(std::move(done), engine::Status(unsupported()));
}

void AbsentSocial::requestProfile(engine::Callback<const engine::Result<std::string>&> done) {
    later(std::move(done), engine::Result<std::string>(unsupported()));
}

} // namespace hosts
