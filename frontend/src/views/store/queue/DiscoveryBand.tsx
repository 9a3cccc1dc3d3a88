// The home page's discovery-queue band: start the queue, or sign in first.

export function DiscoveryBand({ signedIn, onStart }: { signedIn: boolean; onStart(): void }) {
  return (
    <section class="store-section store-discovery-band" aria-label="Explore your discovery queue">
      <div>
        <h2>Explore your discovery queue</h2>
        <p>
          {signedIn
            ? "New and recommended games picked for you, one at a time. Save the ones you like."
            : "Sign in to get new and recommended games picked for you."}
        </p>
      </div>
      <button type="button" class="button button-primary" onClick={onStart}>
        {signedIn ? "Start your queue" : "Sign in"}
      </button>
    </section>
  );
}
