// "Preferences": language and content region saved to the account, and the idea e-mail switch. After
// a failed save the form reads the preferences again, so it shows what the account holds and says
// whether the change took effect.

import { useEffect, useRef, useState } from "preact/hooks";
import { stringForm } from "../../client/failures";
import type { IdeaEmailChoice, SettingsAction, StoredPreferences } from "../../native/account-records";
import { useShell } from "../../shell/services";
import { useLocalRunner } from "../../state/action-runner";
import {
  afterReload,
  choiceKey,
  ideaEmailFailureText,
  type KeyedChoice,
  languageChoices,
  preferencesProblemText,
  REGIONS,
  RELOAD_FAILED,
  SAVED,
} from "./preferences-rules";
import { SettingsSection } from "./SettingsSection";

type Values = Pick<StoredPreferences, "language" | "contentRegion">;

/** The settings reply of the wanted kind; any other kind is a failure. */
function useSettings(player: string) {
  const { client } = useShell();
  return async <K extends "preferences" | "idea_email">(kind: K, action: SettingsAction) => {
    const reply = await client.settings(player, action);
    if (reply.kind !== kind) throw "invalid_response";
    return reply as K extends "preferences" ? StoredPreferences : IdeaEmailChoice;
  };
}

/** A runner for the section's saves: each form says what failed in its own words. */
const useSaves = () => useLocalRunner({ failureText: () => null });

function PreferencesForm({ player }: { player: string }) {
  const ask = useSettings(player);
  const saves = useSaves();
  const saving = saves.isPending("save");
  const [loaded, setLoaded] = useState<StoredPreferences | null>(null);
  const [failed, setFailed] = useState(false);
  const [edit, setEdit] = useState<Partial<Values>>({});
  const [status, setStatus] = useState<string | null>(null);

  const load = async (): Promise<StoredPreferences | null> => {
    setFailed(false);
    try {
      const reply = await ask("preferences", { kind: "preferences" });
      setLoaded(reply);
      setEdit({});
      return reply;
    } catch {
      setLoaded(null);
      setFailed(true);
      return null;
    }
  };
  useEffect(() => void load(), []);

  const chosen: Values | null = loaded && {
    language: edit.language ?? loaded.language,
    contentRegion: edit.contentRegion ?? loaded.contentRegion,
  };
  const changed =
    loaded !== null &&
    chosen !== null &&
    (chosen.language !== loaded.language || chosen.contentRegion !== loaded.contentRegion);

  /** Saves the choice; after a failure other than a refused request, reads the preferences again. */
  const saved = async (values: Values, version: StoredPreferences["version"]): Promise<string> => {
    try {
      const reply = await ask("preferences", { kind: "save_preferences", ...values, expectedVersion: version });
      setLoaded(reply);
      setEdit({});
      return SAVED;
    } catch (error) {
      const code = stringForm(error);
      if (code === "invalid_request") return preferencesProblemText(code);
      const reloaded = await load();
      return reloaded ? afterReload(code, values, reloaded) : RELOAD_FAILED;
    }
  };
  const save = async () => {
    if (loaded === null || chosen === null || !changed || saving) return;
    setStatus(null);
    const outcome = await saves.run("save", () => saved(chosen, loaded.version));
    if (outcome.ok) setStatus(outcome.value);
  };

  const statusLine =
    status !== null ? (
      <p role="status" class="settings-status">
        {status}
      </p>
    ) : null;
  if (loaded === null || chosen === null) {
    return (
      <div class="settings-row settings-preferences-form">
        {failed ? (
          <div>
            <p>Your preferences couldn’t be loaded.</p>
            <button type="button" class="button" onClick={() => void load()}>
              Try again
            </button>
          </div>
        ) : (
          <p role="status">Loading your preferences…</p>
        )}
        {statusLine}
      </div>
    );
  }
  return (
    <form
      class="settings-preferences-form"
      onSubmit={(event) => {
        event.preventDefault();
        void save();
      }}
    >
      <label class="settings-field">
        <span>Language</span>
        <select
          value={chosen.language}
          disabled={saving}
          onChange={(event) => setEdit({ ...edit, language: event.currentTarget.value })}
        >
          {languageChoices(loaded.language).map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
      </label>
      <label class="settings-field">
        <span>Content region</span>
        <select
          value={chosen.contentRegion}
          disabled={saving}
          aria-describedby="content-region-text"
          onChange={(event) => setEdit({ ...edit, contentRegion: event.currentTarget.value })}
        >
          {REGIONS.map(([value, label]) => (
            <option key={value} value={value}>
              {label}
            </option>
          ))}
        </select>
        <small id="content-region-text">
          Saved to your Orlume account for when regional content arrives. It never changes prices or age rules.
        </small>
      </label>
      <button type="submit" class="button button-primary" disabled={!changed || saving}>
        {saving ? "Saving…" : "Save preferences"}
      </button>
      {statusLine}
    </form>
  );
}

function IdeaEmailRow({ player }: { player: string }) {
  const ask = useSettings(player);
  const saves = useSaves();
  const saving = saves.isPending("idea-email");
  const [enabled, setEnabled] = useState<boolean | null>(null);
  const [problem, setProblem] = useState<string | null>(null);
  const unfinished = useRef<KeyedChoice | null>(null);
  useEffect(() => {
    ask("idea_email", { kind: "idea_email" }).then(
      (reply) => setEnabled(reply.enabled),
      () => undefined,
    );
  }, []);
  if (enabled === null) return null;

  const toggle = async (wanted: boolean) => {
    const attempt = choiceKey(wanted, unfinished.current, () => crypto.randomUUID());
    unfinished.current = attempt;
    setProblem(null);
    const outcome = await saves.run("idea-email", () =>
      ask("idea_email", { kind: "set_idea_email", enabled: attempt.enabled, key: attempt.key }),
    );
    if (outcome.ok) {
      unfinished.current = null;
      setEnabled(outcome.value.enabled);
    } else if ("error" in outcome) {
      setProblem(ideaEmailFailureText(stringForm(outcome.error)));
    }
  };
  return (
    <div class="settings-row">
      <div class="settings-row-text">
        <span class="settings-row-title" id="idea-email-title">
          Email me about ideas I like
        </span>
        <span class="settings-row-detail" id="idea-email-text">
          When a creator starts making an idea you liked, and when its game comes out. At most one idea email a day.
        </span>
        {problem !== null ? <span role="alert">{problem}</span> : null}
      </div>
      <div class="settings-row-control">
        <input
          type="checkbox"
          role="switch"
          class="switch"
          aria-labelledby="idea-email-title"
          aria-describedby="idea-email-text"
          checked={enabled}
          disabled={saving}
          onChange={(event) => {
            const wanted = event.currentTarget.checked;
            event.currentTarget.checked = enabled;
            void toggle(wanted);
          }}
        />
      </div>
    </div>
  );
}

export function PreferencesSection({ player }: { player: string }) {
  return (
    <SettingsSection id="preferences" title="Preferences">
      <p class="settings-lead">
        Language and region are saved to your Orlume account. Orlume Games is in English today; your language choice is
        used as more languages arrive.
      </p>
      <PreferencesForm player={player} />
      <IdeaEmailRow player={player} />
    </SettingsSection>
  );
}
