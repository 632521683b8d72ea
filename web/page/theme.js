// The colour scheme: the reader's choice (light, dark, or whatever the
// system prefers), kept in the browser between visits, and the scheme in
// force. The store's actions for it are among the preferences.
const THEME_KEY = "felbonto.theme";
export const THEME_CHOICES = ["system", "light", "dark"];

export const initialTheme = () => ({ choice: "system", systemDark: false });

export function schemeInForce(theme) {
  if (theme.choice === "system") return theme.systemDark ? "dark" : "light";
  return theme.choice;
}

// Storage may be off or full: the page then forgets the choice.
export function loadThemeChoice() {
  try {
    const choice = localStorage.getItem(THEME_KEY);
    return THEME_CHOICES.includes(choice) ? choice : "system";
  } catch {
    return "system";
  }
}

export function saveThemeChoice(choice) {
  try {
    localStorage.setItem(THEME_KEY, choice);
  } catch {
    // Not kept.
  }
}
