# The rule sets that ship with the programs, one JSON file each in this folder; the first
# is the default of a new calculation.
set(ZEV_RULE_SETS SK-2008 SK-2025 SK-2026)
