/** An idea for the Idea Board: its title, its pitch when it says more, and the way to post it. */
export function IdeaCard({ draft, post }: { draft: { title: string; pitch: string }; post(): void }) {
  const sameAsTitle = draft.pitch.trim().toLowerCase() === draft.title.trim().toLowerCase();
  return (
    <div class="assistant-idea">
      <p class="assistant-quick-label">Idea Board</p>
      <p class="assistant-idea-title">{draft.title}</p>
      {draft.pitch && !sameAsTitle ? <p class="assistant-note">{draft.pitch}</p> : null}
      <button type="button" class="button button-quiet" onClick={post}>
        Post it to the Idea Board
      </button>
    </div>
  );
}
