/*
 * Checks the text that the logging helpers write to the console and the forms they post. Remote
 * cases run on a headless host with a scripted reply and read the recorded requests back. The
 * endpoints, the error filter and the console switch are static, so whatever a case changes must
 * be put back or it would leak into the next one.
 */
#include <gmock/gmock.h>

#include "core/managers/LogManager.h"
#include "core/utils/LogUtil.h"
#include "engine/base/Console.h"
#include "engine/data/FormEncoding.h"
#include "hosts/headless/HeadlessHost.h"

namespace core {
namespace {

using engine::Value;

TEST(LogUtil, DumpsAValueIndentedByItsDepth) {
    // Each level indents by four spaces, and a list is written like an object with its indexes as
    // names. A member called "dump" is left out, and the password and token values are masked
    // while the user id stays readable.
    const std::pair<Value, std::string> cases[] = {
        {Value(), "null\n"},
        {Value(nullptr), "null\n"},
        {Value(2.5), "2.5\n"},
        {Value("text"), "text\n"},
        {Value::list({1, "a"}), "object {\n    0: 1\n    1: a\n}\n"},
        {Value::object(
             {{"level", 3}, {"dump", "left out"}, {"inner", Value::object({{"on", true}})}}),
         "object {\n    level: 3\n    inner: object {\n        on: true\n    }\n}\n"},
        {Value::object({{"password", "pw"}, {"accessToken", "t"}, {"userId", "42"}}),
         "object {\n    password: ***\n    accessToken: ***\n    userId: 42\n}\n"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(LogUtil::dump(value), text);
    }
}

TEST(LogUtil, JoinsTheValuesOfALine) {
    std::vector<std::string> lines;
    // Collects the lines that LogUtil writes while this console exists.
    engine::Console console([&](std::string_view line) { lines.emplace_back(line); });
    LogUtil::log({"a", "", "a", "b"});
    LogUtil::ENABLE_DEBUG_CONSOLE_LOGGING = false;
    LogUtil::log({"hidden"});
    // Switched on again at once, as the setting would otherwise stay off for later tests.
    LogUtil::ENABLE_DEBUG_CONSOLE_LOGGING = true;
    // An empty text keeps its place between the commas, and repeated values are not merged.
    EXPECT_THAT(lines, testing::ElementsAre("a,,a,b"));
}

struct RemoteLog : testing::Test {
    RemoteLog() {
        host.scriptedHttp().route("http://log.test/", [](const engine::HttpRequest&) {
            return engine::HttpResponse{.status = 200};
        });
    }
    // Empties the static settings after each case, so the next starts with remote logging off.
    ~RemoteLog() override {
        LogUtil::REMOTE_LOGGING_ENDPOINT.clear();
        LogUtil::REMOTE_ERRORS_FILTER.clear();
        LogManager::LOG_ENDPOINT.clear();
    }

    // Lets a short time pass so that waiting posts go out, then decodes all requests since the
    // fixture began, not just the new ones.
    std::vector<Value> posted() {
        host.run(0.1);
        std::vector<Value> forms;
        for (const auto& request : host.scriptedHttp().requests()) {
            forms.push_back(engine::FormEncoding::decode(engine::textOf(request.body)));
        }
        return forms;
    }

    // The iOS profile is where the platform in the expected form comes from.
    hosts::HeadlessHost host{{.device = hosts::DeviceProfile::Kind::Ios}};
};

TEST_F(RemoteLog, PostsAReportUnlessItIsOffOrFiltered) {
    const Value report = Value::object({{"type", "Uncaught Error"}, {"message", "boom in Board"}});
    LogUtil::logRemotely(report, "42", true);
    EXPECT_TRUE(posted().empty()) << "no endpoint";

    LogUtil::REMOTE_LOGGING_ENDPOINT = "http://log.test/log";
    // The first entry differs from the message "boom in Board" in case alone, so the next report
    // still goes out.
    LogUtil::REMOTE_ERRORS_FILTER = {"in board", "Security"};
    LogUtil::logRemotely(report, "42", true);
    LogUtil::REMOTE_ERRORS_FILTER.push_back("in Board");
    LogUtil::logRemotely(report, "42", false);

    const auto forms = posted();
    ASSERT_EQ(forms.size(), 1u);
    // The whole report travels as JSON text in a single form field, beside the user id and
    // platform.
    EXPECT_EQ(forms[0],
              Value::object({{"log", R"({"type":"Uncaught Error","message":"boom in Board"})"},
                             {"userId", "42"},
                             {"platform", "iOS"}}));
}

TEST_F(RemoteLog, TheEventLogPostsWhatOnePeriodGathersOrAtOnceWhenAsked) {
    LogManager::LOG_ENDPOINT = "http://log.test/events";
    LogManager log;
    log.log("a");
    log.log("b", Value::object({{"n", 1}}));
    EXPECT_TRUE(host.scriptedHttp().requests().empty());
    // Asking for immediate sending also flushes the two events gathered before it, so the first
    // form holds three. The later two wait for their period and share the second form.
    log.log("now", Value(), true);
    log.log("later");
    log.log("later too");
    const auto forms = posted();
    ASSERT_EQ(forms.size(), 2u);
    // An event logged without data has no "data" member at all, not a null one.
    EXPECT_EQ(forms[0]["logs"].asText(), R"([{"userId":"","event":"a"},)"
                                         R"({"userId":"","event":"b","data":{"n":1}},)"
                                         R"({"userId":"","event":"now"}])");
    EXPECT_THAT(forms[1]["logs"].asText(), testing::HasSubstr(R"("event":"later too")"));
    // More time passes with nothing gathered, and no empty post is added to the two.
    EXPECT_EQ(posted().size(), 2u);
    log.destroy();
}

} // namespace
} // namespace core
