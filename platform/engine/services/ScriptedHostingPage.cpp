/*
 * Turns a JSON script into messages sent to the game at set times. Parse checks the whole document
 * and gives either a complete Script or an error text, never a partial one. CallFunction then
 * looks up the called function and puts its answers into _pending with a due time, and DeliverDue,
 * run in the InputPoll phase, takes out those that have come due and sends them through
 * PageMessenger. Nothing locks _pending, so calls and frame phases must not run at the same time
 * on different threads.
 */
#include "platform/engine/services/ScriptedHostingPage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/services/PageMessenger.h"
#include "platform/engine/services/RegularFileReader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/Utf8.h"

namespace {

// Carries the first broken rule out of the nested parse helpers. Parse catches it and puts the
// source name in front, so it does not reach callers.
class PageScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the text only if it is 1 to MAX_NAME_LENGTH bytes of valid UTF-8, and throws otherwise.
// `where` is the place in the script that the error message names.
std::string CheckedName(const nlohmann::json& value, const std::string& where) {
    if (!value.is_string()) {
        throw PageScriptError(where + " must be a text");
    }
    std::string name = value.get<std::string>();
    if (name.empty() || name.size() > ScriptedHostingPage::MAX_NAME_LENGTH || !Utf8::IsValid(name)) {
        throw PageScriptError(where + " must be a name of 1 to " + std::to_string(ScriptedHostingPage::MAX_NAME_LENGTH) +
                              " characters");
    }
    return name;
}

ScriptedHostingPage::Answer ParseAnswer(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        throw PageScriptError(where + " must be an object");
    }
    ScriptedHostingPage::Answer answer;
    for (const auto& [key, value] : entry.items()) {
        if (key == "entry") {
            answer.entryPoint = CheckedName(value, where + ".entry");
        } else if (key == "value") {
            // Integers become doubles too, so 2 is stored as 2.0.
            if (value.is_number()) {
                answer.value = value.get<double>();
            } else if (value.is_string()) {
                std::string text = value.get<std::string>();
                if (!Utf8::IsValid(text)) {
                    throw PageScriptError(where + ".value is not valid UTF-8");
                }
                answer.value = std::move(text);
            } else if (!value.is_null()) {
                // A null gets past this check and leaves the value default-constructed, the same
                // as leaving the key out.
                throw PageScriptError(where + ".value must be a number, a text or null");
            }
        } else if (key == "after") {
            // Refusing negative waits keeps the due times of one call from running backwards,
            // since CallFunction adds them up.
            if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > ScriptedHostingPage::MAX_AFTER_SECONDS) {
                throw PageScriptError(where + ".after must be a number of seconds from 0 to 3600");
            }
            answer.after = value.get<double>();
        } else {
            throw PageScriptError(where + " has an unknown key '" + Utf8::Printable(key.substr(0, 40)) + "'");
        }
    }
    // Checked after the loop because keys may come in any order. CheckedName refuses an empty
    // name, so empty here means the key was absent.
    if (answer.entryPoint.empty()) {
        throw PageScriptError(where + " has no \"entry\"");
    }
    return answer;
}

ScriptedHostingPage::Script ParseScript(const nlohmann::json& document) {
    if (!document.is_object()) {
        throw PageScriptError("the page script must be an object");
    }
    ScriptedHostingPage::Script script;
    std::size_t answerCount = 0;
    for (const auto& [key, value] : document.items()) {
        if (key == "object") {
            script.objectName = CheckedName(value, "\"object\"");
        } else if (key == "answers") {
            if (!value.is_object()) {
                throw PageScriptError("\"answers\" must be an object of function names");
            }
            for (const auto& [function, list] : value.items()) {
                std::string where = "answers." + Utf8::Printable(function.substr(0, 40));
                // Called for its check alone; the name it returns is not needed.
                CheckedName(function, where);
                if (!list.is_array()) {
                    throw PageScriptError(where + " must be a list of answers");
                }
                // Made even for an empty list, so a function scripted with [] is known to
                // CallFunction and simply queues nothing.
                std::vector<ScriptedHostingPage::Answer>& answers = script.answers[function];
                for (std::size_t i = 0; i < list.size(); ++i) {
                    // The count runs across all functions of the script, not per function: two
                    // lists of 600 are refused at the 1001st answer.
                    if (++answerCount > ScriptedHostingPage::MAX_ANSWERS) {
                        throw PageScriptError("more than 1000 answers");
                    }
                    answers.push_back(ParseAnswer(list[i], where + "[" + std::to_string(i) + "]"));
                }
            }
        } else {
            throw PageScriptError("unknown key '" + Utf8::Printable(key.substr(0, 40)) + "'");
        }
    }
    if (script.objectName.empty()) {
        throw PageScriptError("no \"object\" names the scene object the page addresses");
    }
    return script;
}

}  // namespace

// Keeps a reference to the world, which must outlive this object.
ScriptedHostingPage::ScriptedHostingPage(World& world, Script script) : _world(world), _script(std::move(script)) {}

std::optional<ScriptedHostingPage::Script> ScriptedHostingPage::Parse(std::string_view text, std::string_view source,
                                                                      std::string& error) {
    JsonParseResult parsed = JsonReader::Parse(text, source, JsonLimits{MAX_BYTES, MAX_DEPTH});
    if (!parsed.Ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    try {
        return ParseScript(*parsed.value);
    } catch (const PageScriptError& failure) {
        error = std::string(source) + ": " + failure.what();
        return std::nullopt;
    }
}

std::unique_ptr<ScriptedHostingPage> ScriptedHostingPage::Load(const std::filesystem::path& file, World& world) {
    RegularFileReader::Result<std::string> read = RegularFileReader::ReadText(file, MAX_BYTES);
    if (!read.Ok()) {
        Log::Error("HostingPage - the page script '" + file.string() + "' " + read.reason);
        return nullptr;
    }
    std::string error;
    std::optional<Script> script = Parse(read.content, file.string(), error);
    if (!script) {
        Log::Error("HostingPage - " + error);
        return nullptr;
    }
    return std::make_unique<ScriptedHostingPage>(world, std::move(*script));
}

void ScriptedHostingPage::CallFunction(std::string_view name) {
    // The shortened, printable form serves the log and Calls(); the lookup below uses the name as
    // given. Cutting it loses no match, as the parser accepts no function name longer than
    // MAX_NAME_LENGTH.
    std::string function = Utf8::Printable(name.substr(0, MAX_NAME_LENGTH));
    _calls.push_back(function);
    auto found = _script.answers.find(name);
    if (found == _script.answers.end()) {
        Log::Info("HostingPage - " + function + "() called; no answer is scripted");
        return;
    }
    Log::Info("HostingPage - " + function + "() called; " + std::to_string(found->second.size()) + " answer(s) scripted");
    double dueAt = _world.GetTime().PreciseRealtime();
    for (const Answer& answer : found->second) {
        // Waits add up within one call: called at 10.0 with waits of 2 and 3, the answers fall due
        // at 12.0 and 15.0. Each call starts from its own time, so calling a function twice queues
        // its answers twice.
        dueAt += answer.after;
        _pending.push_back(Pending{dueAt, _nextOrder++, answer});
    }
}

void ScriptedHostingPage::OnFramePhase(FramePhase phase) {
    // Other phases are ignored, so an answer goes out at the first InputPoll at or after its due
    // time.
    if (phase == FramePhase::InputPoll) {
        DeliverDue();
    }
}

void ScriptedHostingPage::DeliverDue() {
    double now = _world.GetTime().PreciseRealtime();
    // Due answers are moved here before any is sent. One queued during delivery waits for the next
    // InputPoll, even with a wait of 0, so a game that calls again on each answer cannot loop
    // within one frame.
    std::vector<Pending> due;
    // Delivery may make the game call the page again, which adds to the list being read.
    std::erase_if(_pending, [&due, now](const Pending& pending) {
        if (pending.dueAt > now) {
            return false;
        }
        due.push_back(pending);
        return true;
    });
    // Queue order is not due order: an answer due at 12.0 may have been queued before one due at
    // 11.0. Equal times fall back to the order number, so answers with no wait between them keep
    // their script order.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order; });
    for (const Pending& pending : due) {
        Log::Info("HostingPage - sends " + Utf8::Printable(pending.answer.entryPoint) + "(" +
                  PageMessenger::Describe(pending.answer.value) + ") to " + Utf8::Printable(_script.objectName));
        PageMessenger::SendMessage(_world, _script.objectName, pending.answer.entryPoint, pending.answer.value);
    }
}
