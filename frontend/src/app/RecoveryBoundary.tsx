import { Component, type ComponentChildren } from "preact";

interface Props {
  onQuit: () => void;
  onError: () => void;
  children: ComponentChildren;
}

/** The window-level recovery screen: shown when rendering fails, with reload and quit. */
export class RecoveryBoundary extends Component<Props, { failed: boolean }> {
  override state = { failed: false };

  override componentDidCatch(): void {
    this.setState({ failed: true });
    this.props.onError();
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <main class="recovery">
        <h1>Something went wrong.</h1>
        <button type="button" onClick={() => window.location.reload()}>
          Reload
        </button>
        <button type="button" onClick={this.props.onQuit}>
          Quit
        </button>
      </main>
    );
  }
}
