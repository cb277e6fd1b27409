/*
 * Parses the bytes as a skin, runs the lint over it and holds every finding against the rule
 * table, stopping at the first mismatch. Bytes that do not parse pass without a lint run.
 */
#include "lint_checks.h"

#include "skin_data.h"
#include "skin_file.h"
#include "skin_lint.h"

#include <algorithm>

namespace {

// Gives the entry inside the table itself, or nullptr when no rule has that id, which the caller
// reports as a failure.
const LintRule* RuleNamed(const QString& id) {
    const std::span<const LintRule> rules = LintRules();
    const auto rule = std::find_if(rules.begin(), rules.end(),
                                   [&](const LintRule& r) { return id == QLatin1String(r.id); });
    return rule == rules.end() ? nullptr : &*rule;
}

} // namespace

const char* CheckSkinLint(std::span<const std::byte> bytes, int dpi) {
    CSkinData skin;
    if (ParseSkinBytes(skin, bytes) != SkinReadResult::Ok)
        return nullptr; // the lint of a file that does not read is one fixed finding
    for (const LintFinding& finding : LintSkin(skin, dpi)) {
        const LintRule* rule = RuleNamed(finding.rule);
        if (!rule)
            return "a finding names a rule that is not in the table";
        if (finding.severity != rule->severity)
            return "a finding's severity is not its rule's";
        if (finding.message.isEmpty() || finding.element.isEmpty())
            return "a finding has no element or no message";
    }
    return nullptr;
}
