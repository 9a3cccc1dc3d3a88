// The add-friend dialog: find a player by username or friend code, send or answer a request, and the
// player's own friend code (read when the dialog opens, held from its replies).

import { useEffect, useRef, useState } from "preact/hooks";
import type { FriendCode, SocialPlayer } from "../../../native/social-records";
import { useShell } from "../../../shell/services";
import { Avatar } from "../kit/Avatar";
import { AlertLine } from "../kit/parts";
import { ModalDialog } from "../../../kit/ModalDialog";
import { useSocialRunner } from "../kit/social-runner";
import { handleText, joinDots, socialProblemText } from "../kit/texts";
import { useSocialPage } from "../social-context";

type Mode = "username" | "code";

/** What a username search looked for: trimmed, one leading "@" removed, lower case. */
export function normalisedHandle(text: string): string {
  return text.trim().replace(/^@/, "").toLowerCase();
}

type CodeRead =
  { phase: "loading" } | { phase: "failed"; problem: string } | { phase: "ready"; record: FriendCode | null };

function useFriendCode() {
  const runner = useSocialRunner();
  const [state, setState] = useState<CodeRead>({ phase: "loading" });
  const read = () => {
    setState({ phase: "loading" });
    void runner.latest("code", { kind: "friend_code" }).then((result) => {
      if (result === null) return;
      if (!result.ok) setState({ phase: "failed", problem: result.problem });
      else if (result.reply.kind === "friend_code") setState({ phase: "ready", record: result.reply.code });
    });
  };
  useEffect(read, []);
  return { state, read, adopt: (record: FriendCode | null) => setState({ phase: "ready", record }) };
}

export function AddFriendDialog({ onClose }: { onClose: () => void }) {
  const { social, me } = useSocialPage();
  const { client } = useShell();
  const runner = useSocialRunner();
  const code = useFriendCode();
  const [mode, setMode] = useState<Mode>("username");
  const [text, setText] = useState("");
  const [found, setFound] = useState<SocialPlayer | null>(null);
  const [guidance, setGuidance] = useState<"username" | "code" | null>(null);
  const [searched, setSearched] = useState("");
  const [copied, setCopied] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const busy = runner.pending !== null;

  const switchMode = (next: Mode) => {
    setMode(next);
    setFound(null);
    setGuidance(null);
    runner.setError(null);
  };

  const find = async () => {
    setFound(null);
    setGuidance(null);
    const trimmed = text.trim();
    const result = await runner.attempt(
      "find",
      mode === "username" ? { kind: "lookup_handle", handle: trimmed } : { kind: "resolve_friend_code", code: trimmed },
    );
    if (result.ok) {
      if (result.reply.kind === "player") setFound(result.reply.player);
      return;
    }
    if (result.problem === "not_found") {
      setSearched(normalisedHandle(trimmed));
      setGuidance(mode);
    } else if (result.problem === "rate_limited") runner.setError("Too many searches — try again in a minute.");
    else runner.setError(socialProblemText(result.problem));
  };

  const changeCode = async (key: string, action: Parameters<typeof runner.act>[1]) => {
    const reply = await runner.act(key, action);
    if (reply?.kind === "friend_code") code.adopt(reply.code);
  };

  const relationOf = (player: SocialPlayer) => {
    const id = player.id;
    if (id === me) return <span class="social-pill">That’s you.</span>;
    if (social.blocked.some((entry) => entry.player.id === id))
      return (
        <p class="social-person-detail">You blocked this player. Unblock them from your account to send a request.</p>
      );
    if (social.friends.some((entry) => entry.player.id === id)) return <span class="social-pill">You’re friends</span>;
    if (social.incomingRequests.some((entry) => entry.player.id === id))
      return (
        <button
          type="button"
          class="button button-primary"
          disabled={busy}
          onClick={() => void runner.act("accept", { kind: "answer_friend_request", playerId: id, answer: "accept" })}
        >
          Accept friend request
        </button>
      );
    if (social.outgoingRequests.some((entry) => entry.player.id === id))
      return <span class="social-pill">Request sent</span>;
    return (
      <button
        type="button"
        class="button button-primary"
        disabled={busy}
        onClick={async () => {
          if (await runner.act("request", { kind: "request_friend", playerId: id })) {
            client.analytics("friend_request_sent", { method: mode === "username" ? "handle" : "code" });
          }
        }}
      >
        Send friend request
      </button>
    );
  };

  const record = code.state.phase === "ready" ? code.state.record : null;
  const label = mode === "username" ? "Username" : "Friend code";
  return (
    <ModalDialog title="Add friend" busy={busy} onClose={onClose} extraClass="add-friend">
      <div class="social-segmented" role="group" aria-label="Find by">
        <button type="button" aria-pressed={mode === "username"} onClick={() => switchMode("username")}>
          Username
        </button>
        <button type="button" aria-pressed={mode === "code"} onClick={() => switchMode("code")}>
          Friend code
        </button>
      </div>
      <form
        class="social-search"
        onSubmit={(event) => {
          event.preventDefault();
          if (text.trim() !== "" && !busy) void find();
        }}
      >
        <input
          ref={input}
          aria-label={label}
          placeholder={mode === "username" ? "@username" : "ABCD-EFGH-JKMN-PQRS"}
          autocapitalize="off"
          spellcheck={false}
          value={text}
          onInput={(event) => setText(event.currentTarget.value)}
        />
        <button type="submit" class="button" disabled={text.trim() === "" || busy}>
          Find
        </button>
      </form>
      {guidance === "username" ? (
        <div class="social-guidance">
          <p>{`No player with @${searched}. Search needs their exact @handle — they may not have chosen one yet. Ask for their friend code instead.`}</p>
          <button
            type="button"
            class="button button-quiet"
            onClick={() => {
              switchMode("code");
              setText("");
              queueMicrotask(() => input.current?.focus());
            }}
          >
            Use a friend code
          </button>
        </div>
      ) : null}
      {guidance === "code" ? (
        <p class="social-guidance">
          No player found. Check the code and try again. Codes stop working when their owner changes them.
        </p>
      ) : null}
      <AlertLine text={runner.error} />
      {found ? (
        <div class="social-found-player">
          <Avatar player={found} />
          <span class="social-person-text">
            <span class="social-person-name">{found.displayName}</span>
            <span class="social-person-detail">{joinDots(handleText(found))}</span>
          </span>
          {relationOf(found)}
        </div>
      ) : null}
      <section class="social-friend-code" aria-label="Your friend code">
        <h3>Your friend code</h3>
        {code.state.phase === "failed" ? (
          <>
            <p>{socialProblemText(code.state.problem)}</p>
            <button type="button" class="button" onClick={code.read}>
              Try again
            </button>
          </>
        ) : code.state.phase === "loading" ? (
          <p>Loading…</p>
        ) : record?.code ? (
          <>
            <p class="social-code-line">
              <code>{record.code}</code>
              <button
                type="button"
                class="button"
                aria-label="Copy friend code"
                onClick={() =>
                  void client.bridge.host.writeClipboard(record.code ?? "").then(
                    () => setCopied(true),
                    () => undefined,
                  )
                }
              >
                {copied ? "Copied" : "Copy"}
              </button>
            </p>
            <p>Anyone with your code can send you a friend request. You choose whether to accept.</p>
            <p class="social-row-actions">
              <button
                type="button"
                class="button"
                disabled={busy}
                onClick={() =>
                  void changeCode("rotate", { kind: "rotate_friend_code", expectedRevision: record.revision })
                }
              >
                Get a new code
              </button>
              <button
                type="button"
                class="button button-quiet"
                disabled={busy}
                onClick={() => void changeCode("revoke", { kind: "revoke_friend_code", revision: record.revision })}
              >
                Turn off friend code
              </button>
            </p>
          </>
        ) : (
          <>
            <p>Create a friend code so people you know can add you.</p>
            <button
              type="button"
              class="button"
              disabled={busy}
              onClick={() =>
                void changeCode("rotate", { kind: "rotate_friend_code", expectedRevision: record?.revision ?? 0 })
              }
            >
              Create friend code
            </button>
          </>
        )}
      </section>
    </ModalDialog>
  );
}
