// Hands unexpected failures to the native crash-report command as one JSON envelope each.

import type { CrashReporter } from "../client/invoke-command";
import type { NativeError } from "../client/native-error";

interface ReportSink {
  reportError(envelope: string): Promise<unknown>;
}

export function envelopeReporter(sink: ReportSink): CrashReporter {
  return {
    capture(error: NativeError) {
      const envelope = JSON.stringify({
        type: "native_error",
        command: error.command,
        code: error.code,
        reason: error.reason,
        requestId: error.requestId,
        traceId: error.traceId,
      });
      sink.reportError(envelope).catch(() => undefined);
    },
  };
}
