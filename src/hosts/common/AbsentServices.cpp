/*
 * Answers for services that a host lacks. Each request here ignores its arguments, builds an
 * Unsupported failure and hands it to `later`, so the caller's callback runs at a later clock step
 * and not inside the request.
 */
#include "hosts/common/AbsentServices.h"

#include "hosts/common/Later.h"

namespace hosts {
namespace {

// The default text suits the login requests; the store passes its own.
engine::Failure unsupported(const char* what = "no login service") {
    return {.kind = engine::Failure::Kind::Unsupported, .message = what};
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
    // The failure takes the place of the profile, so a caller can't mistake it for an empty one.
    later(std::move(done), engine::Result<std::string>(unsupported()));
}

void AbsentStore::purchase(const engine::Purchase&, engine::Callback<const engine::Status&> done) {
    later(std::move(done), engine::Status(unsupported("no store")));
}

} // namespace hosts
