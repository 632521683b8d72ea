// The store's actions for what the user sets once and keeps: the language,
// the colour scheme, whether the stepper shows only the steps that change a
// cell, and who hands the worked solution in.
import { MAX_FIELD_CHARS } from "../keep.js";
import { computeWalk, previousPosition } from "../run_view.js";
import { moveTo } from "./stepper.js";
import { THEME_CHOICES } from "../theme.js";

export function preferenceActions(state, changed) {
  return {
    setLang(value) { state.lang = value; changed(); },
    toggleLang() { state.lang = state.lang === "hu" ? "en" : "hu"; changed(); },
    setTheme(choice) {
      if (!THEME_CHOICES.includes(choice) || choice === state.theme.choice) return;
      state.theme = { ...state.theme, choice };
      changed();
    },
    systemSchemeChanged(dark) {
      if (dark === state.theme.systemDark) return;
      state.theme = { ...state.theme, systemDark: dark };
      changed();
    },
    setChangesOnly(value) {
      state.changesOnly = value;
      if (state.result) {
        const walk = computeWalk(state.result.run, value);
        const p = state.view.position;
        state.view = { ...state.view, walk };
        if (walk && !walk.includes(p)) moveTo(state, previousPosition(walk, p));
      }
      changed();
    },
    setStudent(student) {
      const field = (value) => String(value || "").slice(0, MAX_FIELD_CHARS);
      state.student = { name: field(student.name), id: field(student.id) };
      changed();
    },
  };
}
