// The reasons a report offers, by what is reported.

import type { ReportKind } from "../../../native/social-records";

export interface ReportReason {
  readonly value: string;
  readonly title: string;
  readonly guidance: string;
}

const reason = (value: string, title: string, guidance: string): ReportReason => ({ value, title, guidance });

const INAPPROPRIATE = reason(
  "inappropriateContent",
  "Inappropriate content",
  "Content that may break age, violence, sexual-content or other safety rules.",
);
const HARASSMENT = reason(
  "harassment",
  "Harassment or bullying",
  "Targeted abuse, threats or repeated unwanted behavior.",
);
const PERSONAL = reason(
  "personalInformation",
  "Personal information",
  "Sharing private or identifying information without permission.",
);
const SAFETY = reason(
  "immediateSafetyConcern",
  "Immediate safety concern",
  "A credible threat of imminent harm. Contact local emergency services if someone is in immediate danger.",
);
const OTHER = reason("other", "Something else", "Describe the problem so it can be understood.");
const CHEATING = reason(
  "cheatingOrScam",
  "Cheating, spam or scam",
  "Deceptive behavior, account theft attempts, spam or unfair play.",
);

const SET_A = [
  INAPPROPRIATE,
  HARASSMENT,
  reason("cheatingOrScam", "Spam or scam", "Advertising, repeated posts, deceptive links or account theft attempts."),
  PERSONAL,
  reason("copyright", "Copyright infringement", "Someone else's protected work posted without permission."),
  SAFETY,
  OTHER,
];
const SET_B = [
  INAPPROPRIATE,
  CHEATING,
  PERSONAL,
  reason(
    "copyright",
    "Copyright infringement",
    "A game using protected art, audio, code or other work without permission.",
  ),
  reason(
    "malwareOrHarmfulBehavior",
    "Malware or harmful behavior",
    "A game attempting harmful downloads, phishing, device abuse or unsafe behavior.",
  ),
  SAFETY,
  OTHER,
];
const IMPERSONATION = reason(
  "impersonation",
  "Impersonation",
  "Someone pretending to be another person or organization.",
);
const SET_C = [INAPPROPRIATE, HARASSMENT, CHEATING, IMPERSONATION, PERSONAL, SAFETY, OTHER];
const SET_D = [
  reason("harassment", "Harassment or bullying", "Targeted abuse, threats, or repeated unwanted behavior."),
  reason(
    "inappropriateContent",
    "Inappropriate content",
    "Content that may break age, violence, sexual-content, or other safety rules.",
  ),
  reason(
    "cheatingOrScam",
    "Cheating, spam, or scam",
    "Deceptive behavior, account theft attempts, spam, or unfair play.",
  ),
  reason("impersonation", "Impersonation", "Pretending to be another person or organization."),
  PERSONAL,
  reason("other", "Something else", "Describe the safety issue so it can be understood."),
];

export function reportReasons(kind: ReportKind): readonly ReportReason[] {
  switch (kind) {
    case "idea":
    case "idea_comment":
    case "assistant_turn":
      return SET_A;
    case "game":
      return SET_B;
    case "comment":
      return SET_C;
    default:
      return SET_D;
  }
}
