// The native records as the program writes them, written by scripts/record-types.mjs from
// `orlume-probe shapes`; a test fails when they differ. Do not edit: change the record's
// description, then run
//   node frontend/scripts/record-types.mjs build/plain/bin/orlume-probe

import type { Channel } from "./bridge";

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

/** protocol::Request */
export type Request = {
  version: number;
  command: Command;
};

/** protocol::Command */
export type Command =
  | { mod: CommandMod }
  | "status"
  | "watch"
  | "shutdown"
  | "account_watch"
  | "library_watch"
  | { library_manage: LibraryManage }
  | { install: CommandInstall }
  | { download: Download }
  | { private_version_redeem: PrivateVersionRedeem }
  | { private_install: PrivateInstall }
  | { private_download: PrivateDownload }
  | { auth_begin: AuthBegin }
  | "auth_password_begin"
  | { auth_password: AuthPassword }
  | { auth_sign_up: CommandAuthSignUp }
  | { auth_reset_password: AuthResetPassword }
  | { auth_password_cancel: AuthPasswordCancel }
  | { auth_cancel: AuthCancel }
  | "auth_logout"
  | "auth_logout_everywhere"
  | { onboarding: CommandOnboarding }
  | { sparks: CommandSparks }
  | { game_purchase: CommandGamePurchase }
  | { item_purchase: CommandItemPurchase }
  | { bundle_price: CommandBundlePrice }
  | { owned_items: CommandOwnedItems }
  | { catalog: CommandCatalog }
  | { artwork: CommandArtwork }
  | { game_detail: CommandGameDetail }
  | { ideas: CommandIdeas }
  | { game_comments: CommandGameComments }
  | { game_updates: CommandGameUpdates }
  | { store_items: CommandStoreItems }
  | { remix: CommandRemix }
  | { web_game: CommandWebGame }
  | { game_page: CommandGamePage }
  | { idea: CommandIdea }
  | { idea_board: CommandIdeaBoard }
  | { saved_games: CommandSavedGames }
  | { settings: CommandSettings }
  | { front_page: CommandFrontPage }
  | { store_events: CommandStoreEvents }
  | { discovery: CommandDiscovery }
  | { referrals: CommandReferrals }
  | { passport: CommandPassport }
  | { purchases: CommandPurchases }
  | { passport_artwork: PassportArtwork }
  | { assistant: CommandAssistant }
  | { assistant_turn: AssistantTurn }
  | "social_watch"
  | { social: CommandSocial }
  | "game_checkout_watch"
  | { game_checkout: CommandGameCheckout };

/** mods::command::Mod */
export type CommandMod = {
  action: ModsAction;
};

/** mods::Action */
export type ModsAction =
  | { kind: "status" }
  | { kind: "check" }
  | { kind: "install" }
  | { kind: "play" }
  | { kind: "remove" }
  | ({ kind: "install_prerequisite" } & InstallPrerequisite);

/** mods::action::Status */
export type ActionStatus = Record<string, never>;

/** mods::action::Check */
export type ActionCheck = Record<string, never>;

/** mods::action::Install */
export type ActionInstall = Record<string, never>;

/** mods::action::Play */
export type Play = Record<string, never>;

/** mods::action::Remove */
export type Remove = Record<string, never>;

/** mods::action::InstallPrerequisite */
export type InstallPrerequisite = {
  game: ModsPlatformSteamGame;
};

/** mods::platform::SteamGame */
export type ModsPlatformSteamGame =
  | "tf2"
  | "source_sdk";

/** library::command::LibraryManage */
export type LibraryManage = {
  action: LibraryManageManagement;
};

/** library::manage::Management */
export type LibraryManageManagement =
  | { kind: "check_updates" }
  | ({ kind: "preferences" } & ManagePreferences)
  | ({ kind: "organize" } & Organize)
  | ({ kind: "set_update_mode" } & SetUpdateMode)
  | ({ kind: "choose_program" } & ChooseProgram)
  | { kind: "refresh_storage" }
  | { kind: "clear_cache" }
  | ({ kind: "move_library" } & MoveLibrary);

/** library::manage::Management, as the program reads it */
export type LibraryManageManagementInput =
  | { kind: "check_updates" }
  | ({ kind: "preferences" } & ManagePreferencesInput)
  | ({ kind: "organize" } & Organize)
  | ({ kind: "set_update_mode" } & SetUpdateMode)
  | ({ kind: "choose_program" } & ChooseProgram)
  | { kind: "refresh_storage" }
  | { kind: "clear_cache" }
  | ({ kind: "move_library" } & MoveLibrary);

/** library::manage::ReplacePreferences */
export type ManagePreferences = {
  preferences: LibraryManagePreferences;
};

/** library::manage::ReplacePreferences, as the program reads it */
export type ManagePreferencesInput = {
  preferences: LibraryManagePreferencesInput;
};

/** library::manage::Preferences */
export type LibraryManagePreferences = {
  notifications: boolean;
  bytesPerSecond: number;
  pauseWhilePlaying: boolean;
  scheduleStart: number;
  scheduleEnd: number;
  pauseUpdates: boolean;
};

/** library::manage::Preferences, as the program reads it */
export type LibraryManagePreferencesInput = {
  notifications?: boolean;
  bytesPerSecond: number;
  pauseWhilePlaying: boolean;
  scheduleStart: number;
  scheduleEnd: number;
  pauseUpdates?: boolean;
};

/** library::manage::Organize */
export type Organize = {
  game_id: string;
  favorite: boolean;
  collections: string[];
};

/** library::manage::SetUpdateMode */
export type SetUpdateMode = {
  game_id: string;
  mode: LibraryUpdateMode;
};

/** library::UpdateMode */
export type LibraryUpdateMode =
  | "automatic"
  | "on_play";

/** library::manage::ChooseProgram */
export type ChooseProgram = {
  game_id: string;
  program: string;
};

/** library::manage::MoveLibrary */
export type MoveLibrary = {
  directory: string;
};

/** library::command::Install */
export type CommandInstall = {
  game_id: string;
  title: string;
  artwork: string | null;
};

/** library::command::Download */
export type Download = {
  game_id: string;
  action: LibraryAction;
};

/** library::Action */
export type LibraryAction =
  | "pause"
  | "resume"
  | "retry"
  | "cancel"
  | "repair"
  | "play"
  | "stop"
  | "update"
  | "uninstall"
  | "prioritize";

/** library::command::PrivateVersionRedeem */
export type PrivateVersionRedeem = {
  player_id: string;
  invitation: string;
};

/** library::command::PrivateInstall */
export type PrivateInstall = {
  player_id: string;
  version: AuthPrivateVersionsVersion;
};

/** auth::private_versions::Version */
export type AuthPrivateVersionsVersion = {
  environmentId: string;
  gameId: string;
  releaseId: string;
  gameName: string;
  creatorId: string;
  minimumAge: number | null;
  targets: AuthPrivateVersionsTarget[];
  expiresAt: string;
};

/** auth::private_versions::Target */
export type AuthPrivateVersionsTarget = {
  platform: string;
  version: string;
};

/** library::command::PrivateDownload */
export type PrivateDownload = {
  player_id: string;
  game_id: string;
  release_id: string;
  action: LibraryAction;
};

/** auth::command::AuthBegin */
export type AuthBegin = {
  provider: AuthSignInProvider;
};

/** auth::SignInProvider */
export type AuthSignInProvider =
  | "apple"
  | "google";

/** auth::command::AuthPassword */
export type AuthPassword = {
  email: string;
  password: string;
  captcha_token: string;
  attempt: string;
};

/** auth::command::AuthSignUp */
export type CommandAuthSignUp = {
  email: string;
  password: string;
  captcha_token: string;
  attempt: string;
};

/** auth::command::AuthResetPassword */
export type AuthResetPassword = {
  email: string;
  captcha_token: string;
  attempt: string;
};

/** auth::command::AuthPasswordCancel */
export type AuthPasswordCancel = {
  attempt: string;
};

/** auth::command::AuthCancel */
export type AuthCancel = {
  attempt: number | null;
};

/** auth::command::Onboarding */
export type CommandOnboarding = {
  player_id: string;
  action: AuthOnboardingAction;
};

/** std::variant<orlume::auth::onboarding::Read, orlume::auth::onboarding::SaveBirthday, orlume::auth::onboarding::SetupProfile, orlume::auth::onboarding::UpdateProfile> */
export type AuthOnboardingAction =
  | { kind: "read" }
  | ({ kind: "save_birthday" } & AuthOnboardingSaveBirthday)
  | ({ kind: "setup_profile" } & AuthOnboardingSetupProfile)
  | ({ kind: "update_profile" } & AuthOnboardingUpdateProfile);

/** auth::onboarding::Read */
export type AuthOnboardingRead = Record<string, never>;

/** auth::onboarding::SaveBirthday */
export type AuthOnboardingSaveBirthday = {
  birthday: string;
};

/** auth::onboarding::SetupProfile */
export type AuthOnboardingSetupProfile = {
  handle: string;
  displayName: string;
  expectedVersion: number;
};

/** auth::onboarding::UpdateProfile */
export type AuthOnboardingUpdateProfile = {
  displayName: string;
  expectedVersion: number;
};

/** commerce::command::Sparks */
export type CommandSparks = {
  player_id: string;
  action: SparksAction;
};

/** std::variant<orlume::auth::sparks::Read, orlume::auth::sparks::Buy, orlume::auth::sparks::Resume, orlume::auth::sparks::Cancel, orlume::auth::sparks::Finish> */
export type SparksAction =
  | { kind: "read" }
  | ({ kind: "buy" } & Buy)
  | { kind: "resume" }
  | { kind: "cancel" }
  | { kind: "finish" };

/** auth::sparks::Buy */
export type Buy = {
  packId: string;
};

/** commerce::command::GamePurchase */
export type CommandGamePurchase = {
  player_id: string;
  game_id: string;
  action: GameSalesAction;
};

/** std::variant<orlume::auth::game_sales::Read, orlume::auth::game_sales::Buy, orlume::auth::game_sales::Resume> */
export type GameSalesAction =
  | { kind: "read" }
  | { kind: "buy" }
  | { kind: "resume" };

/** commerce::command::ItemPurchase */
export type CommandItemPurchase = {
  player_id: string;
  action: ItemsAction;
};

/** std::variant<orlume::auth::items::Read, orlume::auth::items::Review, orlume::auth::items::ReviewBundle, orlume::auth::items::Accept, orlume::auth::items::Decline, orlume::auth::items::Finish> */
export type ItemsAction =
  | { kind: "read" }
  | ({ kind: "review" } & Review)
  | ({ kind: "review_bundle" } & ReviewBundle)
  | ({ kind: "accept" } & Accept)
  | ({ kind: "decline" } & Decline)
  | ({ kind: "finish" } & Finish);

/** std::variant<orlume::auth::items::Read, orlume::auth::items::Review, orlume::auth::items::ReviewBundle, orlume::auth::items::Accept, orlume::auth::items::Decline, orlume::auth::items::Finish>, as the program reads it */
export type ItemsActionInput =
  | { kind: "read" }
  | ({ kind: "review" } & ReviewInput)
  | ({ kind: "review_bundle" } & ReviewBundle)
  | ({ kind: "accept" } & Accept)
  | ({ kind: "decline" } & Decline)
  | ({ kind: "finish" } & Finish);

/** auth::items::Review */
export type Review = {
  gameId: string;
  offerId: string;
  expectedSparks: number | null;
};

/** auth::items::Review, as the program reads it */
export type ReviewInput = {
  gameId: string;
  offerId: string;
  expectedSparks?: number | null;
};

/** auth::items::ReviewBundle */
export type ReviewBundle = {
  gameId: string;
  key: string;
  version: string;
  expectedSparks: number;
};

/** auth::items::Accept */
export type Accept = {
  requestId: string;
  version: number;
};

/** auth::items::Decline */
export type Decline = {
  requestId: string;
};

/** auth::items::Finish */
export type Finish = {
  requestId: string;
};

/** commerce::command::BundlePrice */
export type CommandBundlePrice = {
  player_id: string;
  game_id: string;
  key: string;
};

/** commerce::command::OwnedItems */
export type CommandOwnedItems = {
  player_id: string;
  game_id: string;
};

/** catalog::command::Catalog */
export type CommandCatalog = {
  cursor: string | null;
  shelf?: Shelf;
};

/** catalog::Shelf */
export type Shelf =
  | "in_development"
  | "discounted"
  | "under_ten";

/** catalog::command::Artwork */
export type CommandArtwork = {
  path: string;
};

/** catalog::command::GameDetail */
export type CommandGameDetail = {
  game: string;
  player_id?: string;
};

/** ideas::command::Ideas */
export type CommandIdeas = {
  query: IdeasQuery;
};

/** std::variant<orlume::catalog::IdeaList, orlume::catalog::OneIdea> */
export type IdeasQuery =
  | ({ kind: "list" } & IdeaList)
  | ({ kind: "one" } & OneIdea);

/** std::variant<orlume::catalog::IdeaList, orlume::catalog::OneIdea>, as the program reads it */
export type IdeasQueryInput =
  | ({ kind: "list" } & IdeaListInput)
  | ({ kind: "one" } & OneIdea);

/** catalog::IdeaList */
export type IdeaList = {
  sort: IdeaSort;
  status: IdeaStatus | null;
  cursor: string | null;
};

/** catalog::IdeaList, as the program reads it */
export type IdeaListInput = {
  sort: IdeaSort;
  status?: IdeaStatus | null;
  cursor?: string | null;
};

/** catalog::IdeaSort */
export type IdeaSort =
  | "top"
  | "new";

/** catalog::IdeaStatus */
export type IdeaStatus =
  | "open"
  | "being_made"
  | "made";

/** catalog::OneIdea */
export type OneIdea = {
  id: string;
};

/** catalog::command::GameComments */
export type CommandGameComments = {
  game: string;
  query: CommentsQuery;
  player_id?: string;
};

/** catalog::CommentsQuery */
export type CommentsQuery = {
  sort: CommentSort;
  cursor: string | null;
  parent: string | null;
};

/** catalog::CommentsQuery, as the program reads it */
export type CommentsQueryInput = {
  sort: CommentSort;
  cursor?: string | null;
  parent?: string | null;
};

/** catalog::CommentSort */
export type CommentSort =
  | "new"
  | "top";

/** catalog::command::GameUpdates */
export type CommandGameUpdates = {
  game: string;
  cursor: string | null;
  player_id?: string;
};

/** commerce::command::StoreItems */
export type CommandStoreItems = {
  cursor: string | null;
  game?: string;
  player_id?: string;
};

/** mods::command::Remix */
export type CommandRemix = {
  player_id: string;
  game_id: string;
};

/** library::command::WebGame */
export type CommandWebGame = {
  player_id: string;
  game_id: string;
};

/** catalog::command::GamePage */
export type CommandGamePage = {
  player_id: string;
  game_id: string;
  action: GamePageAction;
};

/** std::variant<orlume::auth::game_page::Read, orlume::auth::game_page::Save, orlume::auth::game_page::Like, orlume::auth::game_page::Comment> */
export type GamePageAction =
  | { kind: "read" }
  | ({ kind: "save" } & Save)
  | ({ kind: "like" } & GamePageLike)
  | ({ kind: "comment" } & GamePageComment);

/** auth::game_page::Save */
export type Save = {
  saved: boolean;
};

/** auth::game_page::Like */
export type GamePageLike = {
  liked: boolean;
};

/** auth::game_page::Comment */
export type GamePageComment = {
  body: string;
  key: string;
};

/** ideas::command::Idea */
export type CommandIdea = {
  player_id: string;
  idea_id: string;
  action: IdeasAction;
};

/** std::variant<orlume::auth::ideas::Read, orlume::auth::ideas::Like, orlume::auth::ideas::Comment, orlume::auth::ideas::DeleteComment, orlume::auth::ideas::Claim, orlume::auth::ideas::Release, orlume::auth::ideas::Link, orlume::auth::ideas::Edit, orlume::auth::ideas::Delete> */
export type IdeasAction =
  | { kind: "read" }
  | ({ kind: "like" } & IdeasLike)
  | ({ kind: "comment" } & IdeasComment)
  | ({ kind: "delete_comment" } & DeleteComment)
  | ({ kind: "claim" } & Claim)
  | ({ kind: "release" } & Release)
  | ({ kind: "link" } & IdeasLink)
  | ({ kind: "edit" } & Edit)
  | ({ kind: "delete" } & Delete);

/** std::variant<orlume::auth::ideas::Read, orlume::auth::ideas::Like, orlume::auth::ideas::Comment, orlume::auth::ideas::DeleteComment, orlume::auth::ideas::Claim, orlume::auth::ideas::Release, orlume::auth::ideas::Link, orlume::auth::ideas::Edit, orlume::auth::ideas::Delete>, as the program reads it */
export type IdeasActionInput =
  | { kind: "read" }
  | ({ kind: "like" } & IdeasLike)
  | ({ kind: "comment" } & IdeasComment)
  | ({ kind: "delete_comment" } & DeleteComment)
  | ({ kind: "claim" } & ClaimInput)
  | ({ kind: "release" } & Release)
  | ({ kind: "link" } & IdeasLink)
  | ({ kind: "edit" } & EditInput)
  | ({ kind: "delete" } & Delete);

/** auth::ideas::Like */
export type IdeasLike = {
  liked: boolean;
};

/** auth::ideas::Comment */
export type IdeasComment = {
  body: string;
  key: string;
};

/** auth::ideas::DeleteComment */
export type DeleteComment = {
  commentId: string;
};

/** auth::ideas::Claim */
export type Claim = {
  gameId: string | null;
};

/** auth::ideas::Claim, as the program reads it */
export type ClaimInput = {
  gameId?: string | null;
};

/** auth::ideas::Release */
export type Release = {
  claimId: string;
};

/** auth::ideas::Link */
export type IdeasLink = {
  claimId: string;
  gameId: string;
};

/** auth::ideas::Edit */
export type Edit = {
  title: string | null;
  body: string | null;
  expectedRevision: number;
  key: string;
};

/** auth::ideas::Edit, as the program reads it */
export type EditInput = {
  title?: string | null;
  body?: string | null;
  expectedRevision: number;
  key: string;
};

/** auth::ideas::Delete */
export type Delete = {
  key: string;
};

/** ideas::command::IdeaBoard */
export type CommandIdeaBoard = {
  player_id: string;
  action: BoardAction;
};

/** std::variant<orlume::auth::ideas::Post, orlume::auth::ideas::Image, orlume::auth::ideas::Mine, orlume::auth::ideas::Candidates> */
export type BoardAction =
  | ({ kind: "post" } & Post)
  | ({ kind: "image" } & Image)
  | ({ kind: "mine" } & Mine)
  | ({ kind: "candidates" } & Candidates);

/** std::variant<orlume::auth::ideas::Post, orlume::auth::ideas::Image, orlume::auth::ideas::Mine, orlume::auth::ideas::Candidates>, as the program reads it */
export type BoardActionInput =
  | ({ kind: "post" } & Post)
  | ({ kind: "image" } & Image)
  | ({ kind: "mine" } & MineInput)
  | ({ kind: "candidates" } & Candidates);

/** auth::ideas::Post */
export type Post = {
  title: string;
  body: string;
  tags: string[];
  imageIds: string[];
  key: string;
};

/** auth::ideas::Image */
export type Image = {
  contentType: string;
  data: string;
};

/** auth::ideas::Mine */
export type Mine = {
  list: MineList;
  cursor: string | null;
};

/** auth::ideas::Mine, as the program reads it */
export type MineInput = {
  list: MineList;
  cursor?: string | null;
};

/** auth::ideas::MineList */
export type MineList =
  | "likes"
  | "claims";

/** auth::ideas::Candidates */
export type Candidates = {
  ideaId: string;
};

/** catalog::command::SavedGames */
export type CommandSavedGames = {
  player_id: string;
};

/** auth::command::Settings */
export type CommandSettings = {
  player_id: string;
  action: AuthSettingsAction;
};

/** std::variant<orlume::auth::settings::Preferences, orlume::auth::settings::SavePreferences, orlume::auth::settings::IdeaEmail, orlume::auth::settings::SetIdeaEmail> */
export type AuthSettingsAction =
  | { kind: "preferences" }
  | ({ kind: "save_preferences" } & AuthSettingsSavePreferences)
  | { kind: "idea_email" }
  | ({ kind: "set_idea_email" } & AuthSettingsSetIdeaEmail);

/** auth::settings::SavePreferences */
export type AuthSettingsSavePreferences = {
  language: string;
  contentRegion: string;
  expectedVersion: number;
};

/** auth::settings::SetIdeaEmail */
export type AuthSettingsSetIdeaEmail = {
  enabled: boolean;
  key: string;
};

/** catalog::command::FrontPage */
export type CommandFrontPage = {
  player_id: string | null;
};

/** catalog::command::StoreEvents */
export type CommandStoreEvents = {
  player_id: string | null;
  events: Event[];
};

/** auth::store_events::Event */
export type Event = {
  action: StoreEventsAction;
  gameId: string;
  surface: Surface;
  servedId?: string;
  row?: string;
  list?: string;
  position?: number;
};

/** auth::store_events::Action */
export type StoreEventsAction =
  | "impression"
  | "open"
  | "view"
  | "play"
  | "download"
  | "install"
  | "save"
  | "hide"
  | "not_interested";

/** auth::store_events::Surface */
export type Surface =
  | "front_page"
  | "discovery"
  | "browse"
  | "search"
  | "tag"
  | "library"
  | "game_shelf"
  | "creator"
  | "social"
  | "direct";

/** catalog::command::Discovery */
export type CommandDiscovery = {
  player_id: string;
  action: DiscoveryAction;
};

/** std::variant<orlume::auth::game_page::Start, orlume::auth::game_page::Feedback> */
export type DiscoveryAction =
  | { kind: "start" }
  | ({ kind: "feedback" } & Feedback);

/** auth::game_page::Feedback */
export type Feedback = {
  queueId: string;
  gameId: string;
  action: DiscoveryEvent;
};

/** auth::game_page::DiscoveryEvent */
export type DiscoveryEvent =
  | "impression"
  | "open"
  | "skip"
  | "not_interested";

/** auth::command::Referrals */
export type CommandReferrals = {
  player_id: string;
  action: AuthReferralsAction;
};

/** std::variant<orlume::auth::referrals::Read, orlume::auth::referrals::Invite> */
export type AuthReferralsAction =
  | { kind: "read" }
  | ({ kind: "invite" } & AuthReferralsInvite);

/** auth::referrals::Invite */
export type AuthReferralsInvite = {
  email: string;
};

/** auth::command::Passport */
export type CommandPassport = {
  player_id: string;
  cursor: string | null;
};

/** commerce::command::Purchases */
export type CommandPurchases = {
  player_id: string;
  action: PurchasesAction;
};

/** std::variant<orlume::auth::purchases::PageAsked, orlume::auth::purchases::RefundAsked> */
export type PurchasesAction =
  | ({ kind: "page" } & ActionPage)
  | ({ kind: "refund" } & ActionRefund);

/** std::variant<orlume::auth::purchases::PageAsked, orlume::auth::purchases::RefundAsked>, as the program reads it */
export type PurchasesActionInput =
  | ({ kind: "page" } & ActionPageInput)
  | ({ kind: "refund" } & ActionRefund);

/** auth::purchases::PageAsked */
export type ActionPage = {
  cursor: string | null;
};

/** auth::purchases::PageAsked, as the program reads it */
export type ActionPageInput = {
  cursor?: string | null;
};

/** auth::purchases::RefundAsked */
export type ActionRefund = {
  commandId: string;
};

/** auth::command::PassportArtwork */
export type PassportArtwork = {
  url: string;
  digest: string;
};

/** assistant::command::Assistant */
export type CommandAssistant = {
  player_id: string;
  action: AssistantAction;
};

/** auth::assistant::Action */
export type AssistantAction =
  | { kind: "status" }
  | ({ kind: "thread" } & AssistantActionThread)
  | ({ kind: "clear_history" } & ClearHistory);

/** auth::assistant::action::Thread */
export type AssistantActionThread = {
  threadId: string;
};

/** auth::assistant::action::ClearHistory */
export type ClearHistory = {
  key: string;
};

/** assistant::command::AssistantTurn */
export type AssistantTurn = {
  player_id: string;
  turn: TurnRequest;
};

/** auth::assistant::TurnRequest */
export type TurnRequest = {
  message: string;
  threadId?: string;
  consentVersion: string;
  context: TurnContext;
  key: string;
};

/** auth::assistant::TurnRequest, as the program reads it */
export type TurnRequestInput = {
  message: string;
  threadId?: string;
  consentVersion: string;
  context?: TurnContext;
  key: string;
};

/** auth::assistant::TurnContext */
export type TurnContext = {
  path?: string;
  gameId?: string;
  ideaId?: string;
};

/** social::command::Social */
export type CommandSocial = {
  player_id: string;
  action: SocialAction;
};

/** auth::social::Action */
export type SocialAction =
  | { kind: "refresh" }
  | ({ kind: "request_friend" } & RequestFriend)
  | ({ kind: "answer_friend_request" } & AnswerFriendRequest)
  | ({ kind: "remove_friend" } & RemoveFriend)
  | ({ kind: "block" } & ActionBlock)
  | ({ kind: "unblock" } & Unblock)
  | ({ kind: "lookup_handle" } & LookupHandle)
  | ({ kind: "resolve_friend_code" } & ResolveFriendCode)
  | { kind: "friend_code" }
  | ({ kind: "rotate_friend_code" } & RotateFriendCode)
  | ({ kind: "revoke_friend_code" } & RevokeFriendCode)
  | ({ kind: "set_share_activity" } & SetShareActivity)
  | { kind: "rivals" }
  | ({ kind: "request_rival" } & RequestRival)
  | ({ kind: "answer_rival_request" } & AnswerRivalRequest)
  | ({ kind: "end_rivalry" } & EndRivalry)
  | ({ kind: "compare_rival" } & CompareRival)
  | { kind: "create_party" }
  | ({ kind: "invite_to_party" } & InviteToParty)
  | ({ kind: "accept_party_invitation" } & AcceptPartyInvitation)
  | ({ kind: "decline_party_invitation" } & DeclinePartyInvitation)
  | ({ kind: "withdraw_party_invitation" } & WithdrawPartyInvitation)
  | ({ kind: "party_invitation" } & PartyInvitation)
  | ({ kind: "join_friend_party" } & JoinFriendParty)
  | { kind: "current_party" }
  | ({ kind: "party" } & ActionParty)
  | ({ kind: "leave_party" } & LeaveParty)
  | ({ kind: "disband_party" } & DisbandParty)
  | ({ kind: "kick_party_member" } & KickPartyMember)
  | ({ kind: "transfer_party_leader" } & TransferPartyLeader)
  | ({ kind: "set_party_activity" } & SetPartyActivity)
  | ({ kind: "party_chat" } & ActionPartyChat)
  | ({ kind: "send_party_message" } & SendPartyMessage)
  | ({ kind: "thread" } & SocialActionThread)
  | ({ kind: "thread_after" } & ThreadAfter)
  | ({ kind: "send_message" } & SendMessage)
  | ({ kind: "retry_message" } & RetryMessage)
  | ({ kind: "discard_message" } & DiscardMessage)
  | ({ kind: "mark_read" } & MarkRead)
  | ({ kind: "notifications" } & ActionNotifications)
  | ({ kind: "read_notification" } & ReadNotification)
  | ({ kind: "dismiss_notification" } & DismissNotification)
  | ({ kind: "report" } & Report)
  | ({ kind: "party_presented" } & PartyPresented)
  | ({ kind: "decide_consent" } & DecideConsent)
  | ({ kind: "game_microphone" } & ActionGameMicrophone)
  | ({ kind: "set_game_microphone" } & SetGameMicrophone);

/** auth::social::Action, as the program reads it */
export type SocialActionInput =
  | { kind: "refresh" }
  | ({ kind: "request_friend" } & RequestFriend)
  | ({ kind: "answer_friend_request" } & AnswerFriendRequest)
  | ({ kind: "remove_friend" } & RemoveFriend)
  | ({ kind: "block" } & ActionBlock)
  | ({ kind: "unblock" } & Unblock)
  | ({ kind: "lookup_handle" } & LookupHandle)
  | ({ kind: "resolve_friend_code" } & ResolveFriendCode)
  | { kind: "friend_code" }
  | ({ kind: "rotate_friend_code" } & RotateFriendCode)
  | ({ kind: "revoke_friend_code" } & RevokeFriendCode)
  | ({ kind: "set_share_activity" } & SetShareActivity)
  | { kind: "rivals" }
  | ({ kind: "request_rival" } & RequestRivalInput)
  | ({ kind: "answer_rival_request" } & AnswerRivalRequest)
  | ({ kind: "end_rivalry" } & EndRivalry)
  | ({ kind: "compare_rival" } & CompareRival)
  | { kind: "create_party" }
  | ({ kind: "invite_to_party" } & InviteToParty)
  | ({ kind: "accept_party_invitation" } & AcceptPartyInvitationInput)
  | ({ kind: "decline_party_invitation" } & DeclinePartyInvitation)
  | ({ kind: "withdraw_party_invitation" } & WithdrawPartyInvitation)
  | ({ kind: "party_invitation" } & PartyInvitation)
  | ({ kind: "join_friend_party" } & JoinFriendParty)
  | { kind: "current_party" }
  | ({ kind: "party" } & ActionParty)
  | ({ kind: "leave_party" } & LeaveParty)
  | ({ kind: "disband_party" } & DisbandParty)
  | ({ kind: "kick_party_member" } & KickPartyMember)
  | ({ kind: "transfer_party_leader" } & TransferPartyLeader)
  | ({ kind: "set_party_activity" } & SetPartyActivityInput)
  | ({ kind: "party_chat" } & ActionPartyChatInput)
  | ({ kind: "send_party_message" } & SendPartyMessage)
  | ({ kind: "thread" } & SocialActionThreadInput)
  | ({ kind: "thread_after" } & ThreadAfter)
  | ({ kind: "send_message" } & SendMessage)
  | ({ kind: "retry_message" } & RetryMessage)
  | ({ kind: "discard_message" } & DiscardMessage)
  | ({ kind: "mark_read" } & MarkRead)
  | ({ kind: "notifications" } & ActionNotificationsInput)
  | ({ kind: "read_notification" } & ReadNotification)
  | ({ kind: "dismiss_notification" } & DismissNotification)
  | ({ kind: "report" } & ReportInput)
  | ({ kind: "party_presented" } & PartyPresented)
  | ({ kind: "decide_consent" } & DecideConsent)
  | ({ kind: "game_microphone" } & ActionGameMicrophone)
  | ({ kind: "set_game_microphone" } & SetGameMicrophone);

/** auth::social::action::RequestFriend */
export type RequestFriend = {
  playerId: string;
};

/** auth::social::action::AnswerFriendRequest */
export type AnswerFriendRequest = {
  playerId: string;
  answer: Answer;
};

/** auth::social::friends::Answer */
export type Answer =
  | "accept"
  | "decline"
  | "cancel";

/** auth::social::action::RemoveFriend */
export type RemoveFriend = {
  playerId: string;
};

/** auth::social::action::Block */
export type ActionBlock = {
  playerId: string;
};

/** auth::social::action::Unblock */
export type Unblock = {
  playerId: string;
};

/** auth::social::action::LookupHandle */
export type LookupHandle = {
  handle: string;
};

/** auth::social::action::ResolveFriendCode */
export type ResolveFriendCode = {
  code: string;
};

/** auth::social::action::RotateFriendCode */
export type RotateFriendCode = {
  expectedRevision: number;
};

/** auth::social::action::RevokeFriendCode */
export type RevokeFriendCode = {
  revision: number;
};

/** auth::social::action::SetShareActivity */
export type SetShareActivity = {
  shareActivity: boolean;
  expectedRevision: number;
};

/** auth::social::action::RequestRival */
export type RequestRival = {
  playerId: string;
  gameId: string | null;
};

/** auth::social::action::RequestRival, as the program reads it */
export type RequestRivalInput = {
  playerId: string;
  gameId?: string | null;
};

/** auth::social::action::AnswerRivalRequest */
export type AnswerRivalRequest = {
  playerId: string;
  answer: Answer;
};

/** auth::social::action::EndRivalry */
export type EndRivalry = {
  playerId: string;
};

/** auth::social::action::CompareRival */
export type CompareRival = {
  playerId: string;
};

/** auth::social::action::InviteToParty */
export type InviteToParty = {
  playerIds: string[];
};

/** auth::social::action::AcceptPartyInvitation */
export type AcceptPartyInvitation = {
  invitationId: string;
  version: number;
  leave: PartyRef | null;
};

/** auth::social::action::AcceptPartyInvitation, as the program reads it */
export type AcceptPartyInvitationInput = {
  invitationId: string;
  version: number;
  leave?: PartyRef | null;
};

/** auth::social::parties::PartyRef */
export type PartyRef = {
  partyId: string;
  version: number;
};

/** auth::social::action::DeclinePartyInvitation */
export type DeclinePartyInvitation = {
  invitationId: string;
  version: number;
};

/** auth::social::action::WithdrawPartyInvitation */
export type WithdrawPartyInvitation = {
  invitationId: string;
  version: number;
};

/** auth::social::action::PartyInvitation */
export type PartyInvitation = {
  invitationId: string;
};

/** auth::social::action::JoinFriendParty */
export type JoinFriendParty = {
  playerId: string;
  leave: boolean;
};

/** auth::social::action::Party */
export type ActionParty = {
  partyId: string;
};

/** auth::social::action::LeaveParty */
export type LeaveParty = {
  partyId: string;
  version: number;
};

/** auth::social::action::DisbandParty */
export type DisbandParty = {
  partyId: string;
  version: number;
};

/** auth::social::action::KickPartyMember */
export type KickPartyMember = {
  partyId: string;
  version: number;
  memberId: string;
};

/** auth::social::action::TransferPartyLeader */
export type TransferPartyLeader = {
  partyId: string;
  version: number;
  memberId: string;
};

/** auth::social::action::SetPartyActivity */
export type SetPartyActivity = {
  partyId: string | null;
  version: number | null;
  gameId: string | null;
};

/** auth::social::action::SetPartyActivity, as the program reads it */
export type SetPartyActivityInput = {
  partyId?: string | null;
  version?: number | null;
  gameId?: string | null;
};

/** auth::social::action::PartyChat */
export type ActionPartyChat = {
  partyId: string;
  after: number | null;
};

/** auth::social::action::PartyChat, as the program reads it */
export type ActionPartyChatInput = {
  partyId: string;
  after?: number | null;
};

/** auth::social::action::SendPartyMessage */
export type SendPartyMessage = {
  partyId: string;
  text: string;
};

/** auth::social::action::Thread */
export type SocialActionThread = {
  playerId: string;
  cursor: string | null;
};

/** auth::social::action::Thread, as the program reads it */
export type SocialActionThreadInput = {
  playerId: string;
  cursor?: string | null;
};

/** auth::social::action::ThreadAfter */
export type ThreadAfter = {
  playerId: string;
  after: number;
};

/** auth::social::action::SendMessage */
export type SendMessage = {
  playerId: string;
  text: string;
};

/** auth::social::action::RetryMessage */
export type RetryMessage = {
  id: string;
};

/** auth::social::action::DiscardMessage */
export type DiscardMessage = {
  id: string;
};

/** auth::social::action::MarkRead */
export type MarkRead = {
  playerId: string;
  sequence: number;
};

/** auth::social::action::Notifications */
export type ActionNotifications = {
  cursor: string | null;
};

/** auth::social::action::Notifications, as the program reads it */
export type ActionNotificationsInput = {
  cursor?: string | null;
};

/** auth::social::action::ReadNotification */
export type ReadNotification = {
  id: string;
};

/** auth::social::action::DismissNotification */
export type DismissNotification = {
  id: string;
};

/** auth::social::action::Report */
export type Report = {
  target: ReportTarget;
  reason: string;
  details: string | null;
};

/** auth::social::action::Report, as the program reads it */
export type ReportInput = {
  target: ReportTarget;
  reason: string;
  details?: string | null;
};

/** auth::social::inbox::ReportTarget */
export type ReportTarget = {
  kind: ReportKind;
  id: string;
};

/** auth::social::inbox::ReportKind */
export type ReportKind =
  | "user"
  | "direct_message"
  | "channel_message"
  | "idea"
  | "idea_comment"
  | "game"
  | "comment"
  | "assistant_turn";

/** auth::social::action::PartyPresented */
export type PartyPresented = {
  requestId: string;
  presented: boolean;
};

/** auth::social::action::DecideConsent */
export type DecideConsent = {
  requestId: string;
  decision: ConsentDecision;
};

/** auth::social::consent::ConsentDecision */
export type ConsentDecision =
  | "allow"
  | "decline"
  | "dismiss";

/** auth::social::action::GameMicrophone */
export type ActionGameMicrophone = {
  gameId: string;
};

/** auth::social::action::SetGameMicrophone */
export type SetGameMicrophone = {
  gameId: string;
  on: boolean;
  expectedRevision: number;
};

/** commerce::command::GameCheckout */
export type CommandGameCheckout = {
  player_id: string;
  action: GameCheckoutAction;
};

/** std::variant<orlume::auth::game_checkout::Confirm, orlume::auth::game_checkout::Cancel, orlume::auth::game_checkout::Check, orlume::auth::game_checkout::Dismiss> */
export type GameCheckoutAction =
  | ({ kind: "confirm" } & Confirm)
  | ({ kind: "cancel" } & Cancel)
  | ({ kind: "check" } & GameCheckoutCheck)
  | ({ kind: "dismiss" } & Dismiss);

/** auth::game_checkout::Confirm */
export type Confirm = {
  promptId: string;
  version: number;
};

/** auth::game_checkout::Cancel */
export type Cancel = {
  promptId: string;
};

/** auth::game_checkout::Check */
export type GameCheckoutCheck = {
  promptId: string;
};

/** auth::game_checkout::Dismiss */
export type Dismiss = {
  promptId: string;
};

/** protocol::Response */
export type Response =
  | ({ state: "mod" } & ResponseMod)
  | ({ state: "mod_rejected" } & ModRejected)
  | ({ state: "private_version" } & PrivateVersion)
  | ({ state: "private_version_rejected" } & PrivateVersionRejected)
  | ({ state: "game_purchase" } & ResponseGamePurchase)
  | ({ state: "game_purchase_rejected" } & GamePurchaseRejected)
  | ({ state: "item_purchase" } & ResponseItemPurchase)
  | ({ state: "item_purchase_rejected" } & ItemPurchaseRejected)
  | ({ state: "bundle_price" } & ResponseBundlePrice)
  | ({ state: "owned_items" } & ResponseOwnedItems)
  | ({ state: "sparks" } & ResponseSparks)
  | ({ state: "sparks_rejected" } & SparksRejected)
  | ({ state: "onboarding" } & ResponseOnboarding)
  | ({ state: "onboarding_rejected" } & OnboardingRejected)
  | ({ state: "library" } & ResponseLibrary)
  | ({ state: "install_rejected" } & InstallRejected)
  | ({ state: "account" } & ResponseAccount)
  | ({ state: "auth_url" } & AuthUrl)
  | ({ state: "auth_password_ready" } & AuthPasswordReady)
  | ({ state: "auth_rejected" } & AuthRejected)
  | ({ state: "auth_sign_up" } & ResponseAuthSignUp)
  | ({ state: "auth_reset_sent" } & AuthResetSent)
  | ({ state: "catalog" } & ResponseCatalog)
  | ({ state: "artwork" } & ResponseArtwork)
  | ({ state: "game_detail" } & ResponseGameDetail)
  | ({ state: "ideas" } & ResponseIdeas)
  | ({ state: "game_comments" } & ResponseGameComments)
  | ({ state: "game_updates" } & ResponseGameUpdates)
  | ({ state: "store_items" } & ResponseStoreItems)
  | ({ state: "remix" } & ResponseRemix)
  | ({ state: "web_game" } & ResponseWebGame)
  | ({ state: "game_page" } & ResponseGamePage)
  | ({ state: "game_page_rejected" } & GamePageRejected)
  | ({ state: "idea" } & ResponseIdea)
  | ({ state: "idea_rejected" } & IdeaRejected)
  | ({ state: "idea_board" } & ResponseIdeaBoard)
  | ({ state: "saved_games" } & ResponseSavedGames)
  | ({ state: "settings" } & ResponseSettings)
  | ({ state: "settings_rejected" } & SettingsRejected)
  | ({ state: "front_page" } & ResponseFrontPage)
  | ({ state: "store_events" } & ResponseStoreEvents)
  | ({ state: "discovery" } & ResponseDiscovery)
  | ({ state: "referrals" } & ResponseReferrals)
  | ({ state: "referrals_rejected" } & ReferralsRejected)
  | ({ state: "passport" } & ResponsePassport)
  | ({ state: "passport_rejected" } & PassportRejected)
  | ({ state: "purchases" } & ResponsePurchases)
  | ({ state: "purchases_rejected" } & PurchasesRejected)
  | ({ state: "assistant" } & ResponseAssistant)
  | ({ state: "assistant_event" } & AssistantEvent)
  | ({ state: "assistant_rejected" } & AssistantRejected)
  | ({ state: "ready" } & ResponseReady)
  | ({ state: "stopping" } & Stopping)
  | ({ state: "rejected" } & Rejected)
  | ({ state: "social" } & ResponseSocial)
  | ({ state: "social_reply" } & SocialReply)
  | ({ state: "social_rejected" } & SocialRejected)
  | ({ state: "game_checkout" } & ResponseGameCheckout)
  | ({ state: "game_checkout_rejected" } & GameCheckoutRejected);

/** mods::response::Mod */
export type ResponseMod = {
  version: number;
  snapshot: ModsSnapshot;
};

/** mods::Snapshot */
export type ModsSnapshot = {
  phase: ModsPhase;
  version: string;
  folder: string | null;
  message: string;
  missing: ModsPlatformSteamGame[];
  removable: boolean;
};

/** mods::Phase */
export type ModsPhase =
  | "unavailable"
  | "checking"
  | "needs_prerequisites"
  | "ready"
  | "downloading"
  | "installing"
  | "installed"
  | "launching"
  | "running"
  | "removing"
  | "failed";

/** mods::response::ModRejected */
export type ModRejected = {
  version: number;
  message: string;
};

/** library::response::PrivateVersion */
export type PrivateVersion = {
  version: number;
  snapshot: AuthPrivateVersionsSnapshot;
};

/** auth::private_versions::Snapshot */
export type AuthPrivateVersionsSnapshot = {
  playerId: string;
  version: AuthPrivateVersionsVersion;
};

/** protocol::ProblemReply<FixedName<25>{"private_version_rejected"}, FixedName<23>{"PrivateVersionRejected"}, orlume::auth::private_versions::Problem> */
export type PrivateVersionRejected = {
  version: number;
  problem: AuthPrivateVersionsProblem;
};

/** auth::private_versions::Problem */
export type AuthPrivateVersionsProblem =
  | "sign_in_required"
  | "restricted"
  | "unavailable"
  | "invalid_request"
  | "invalid_response"
  | "rate_limited";

/** commerce::response::GamePurchase */
export type ResponseGamePurchase = {
  version: number;
  snapshot: GameSalesSnapshot;
  checkout_url: string | null;
  account_revision: number;
};

/** auth::game_sales::Snapshot */
export type GameSalesSnapshot = {
  playerId: string;
  gameId: string;
  purchase: GamePurchasePurchase | null;
  pending: boolean;
  owned: boolean;
  problem: GameSalesProblem | null;
};

/** game_purchase::Purchase */
export type GamePurchasePurchase = {
  purchaseId: string;
  gameId: string;
  state: GamePurchaseStatus;
  currency: string;
  amountMinor: number;
  checkoutUrl?: string;
  checkoutExpiresAt?: string;
};

/** game_purchase::Status */
export type GamePurchaseStatus =
  | "pending"
  | "paid"
  | "expired";

/** auth::game_sales::Problem */
export type GameSalesProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "busy"
  | "storage_unavailable"
  | "age_required"
  | "adult_required"
  | "content_restricted"
  | "not_for_sale"
  | "not_purchasable"
  | "not_found"
  | "already_owned"
  | "coming_soon"
  | "payment_pending"
  | "payment_provider_rejected";

/** protocol::ProblemReply<FixedName<23>{"game_purchase_rejected"}, FixedName<21>{"GamePurchaseRejected"}, orlume::auth::game_sales::Problem> */
export type GamePurchaseRejected = {
  version: number;
  problem: GameSalesProblem;
};

/** commerce::response::ItemPurchase */
export type ResponseItemPurchase = {
  version: number;
  snapshot: ItemsSnapshot;
};

/** auth::items::Snapshot */
export type ItemsSnapshot = {
  playerId: string;
  balance: Balance | null;
  saved: Saved | null;
  purchase: CheckoutQuote | null;
  bundle: QuotedBundle | null;
  problem: ItemsProblem | null;
};

/** sparks_shop::Balance */
export type Balance = {
  amount: number;
  revision: number;
};

/** auth::items::Saved */
export type Saved = {
  gameId: string;
  offerId?: string;
  expectedSparks?: number;
  bundle?: BundleSelection;
  requestId: string;
};

/** auth::items::BundleSelection */
export type BundleSelection = {
  key: string;
  version: string;
};

/** checkout::CheckoutQuote */
export type CheckoutQuote = {
  requestId: string;
  gameId: string;
  gameName: string;
  version: number;
  state: CheckoutState;
  expiresAt: string;
  lines: QuotedCheckoutLine[];
  totalSparks: number;
  receipt?: CheckoutHttpReceipt;
  errorCode?: string;
};

/** checkout::CheckoutState */
export type CheckoutState =
  | "awaiting_approval"
  | "pending"
  | "purchased"
  | "rejected"
  | "declined"
  | "expired"
  | "manual_review";

/** checkout::QuotedCheckoutLine */
export type QuotedCheckoutLine = {
  offerId: string;
  itemId: string;
  name: string;
  quantity: number;
  unitSparks: number;
  lineSparks: number;
};

/** checkout::CheckoutHttpReceipt */
export type CheckoutHttpReceipt = {
  receiptId: string;
  completedAt: string;
  totalSparks: number;
  items: CheckoutReceiptItem[];
};

/** checkout::CheckoutReceiptItem */
export type CheckoutReceiptItem = {
  offerId: string;
  ownedItemIds: string[];
};

/** auth::items::QuotedBundle */
export type QuotedBundle = {
  key: string;
  version: string;
  name: string;
  itemsSparks: number;
  savePercent: number;
  ownedItemIds: string[];
};

/** auth::items::Problem */
export type ItemsProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "busy"
  | "storage_unavailable"
  | "rate_limited"
  | "forbidden"
  | "item_changed"
  | "price_changed"
  | "already_owned"
  | "purchase_pending";

/** protocol::ProblemReply<FixedName<23>{"item_purchase_rejected"}, FixedName<21>{"ItemPurchaseRejected"}, orlume::auth::items::Problem> */
export type ItemPurchaseRejected = {
  version: number;
  problem: ItemsProblem;
};

/** commerce::response::BundlePrice */
export type ResponseBundlePrice = {
  version: number;
  price: ItemsBundlePrice;
};

/** auth::items::BundlePrice */
export type ItemsBundlePrice = {
  playerId: string;
  gameId: string;
  key: string;
  version: string;
  priceSparks: number;
  itemsSparks: number;
  savePercent: number;
  ownedItemIds: string[];
  purchasable: boolean;
};

/** commerce::response::OwnedItems */
export type ResponseOwnedItems = {
  version: number;
  owned: ItemsOwnedItems;
};

/** auth::items::OwnedItems */
export type ItemsOwnedItems = {
  playerId: string;
  gameId: string;
  itemIds: string[];
};

/** commerce::response::Sparks */
export type ResponseSparks = {
  version: number;
  snapshot: SparksSnapshot;
  checkout_url: string | null;
  account_revision: number;
};

/** auth::sparks::Snapshot */
export type SparksSnapshot = {
  playerId: string;
  balance: Balance | null;
  catalog: SparksShopCatalog | null;
  pending: Pack | null;
  checkout: Pack & Checkout | null;
  problem: SparksProblem | null;
};

/** sparks_shop::Catalog */
export type SparksShopCatalog = {
  sandbox: boolean;
  packs: Pack[];
  canPurchaseSparks: boolean;
  purchaseBlockReason: string;
};

/** sparks_shop::Pack */
export type Pack = {
  packId: string;
  displayName: string;
  sparksAmount: number;
  currency: string;
  fiatMinorAmount: number;
};

/** sparks_shop::Order */
export type Checkout = {
  orderId: string;
  status: SparksShopStatus;
  checkoutSessionId?: string;
  expiresAt: string;
  checkoutUrl?: string;
  fulfillment?: Fulfillment;
  complete: boolean;
};

/** sparks_shop::Status */
export type SparksShopStatus =
  | "open"
  | "paid"
  | "expired"
  | "recovery_required";

/** std::variant<orlume::sparks_shop::Pending, orlume::sparks_shop::Credited> */
export type Fulfillment =
  | { state: "pending" }
  | ({ state: "credited" } & Credited);

/** sparks_shop::Pending */
export type Pending = Record<string, never>;

/** sparks_shop::Credited */
export type Credited = {
  receipt: SparksShopReceipt;
};

/** sparks_shop::Receipt */
export type SparksShopReceipt = {
  receiptId: string;
  commandId: string;
  sparksAmount: number;
  creditedAt: string;
};

/** auth::sparks::Problem */
export type SparksProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "forbidden"
  | "busy"
  | "storage_unavailable"
  | "purchase_pending"
  | "purchase_removed"
  | "refused"
  | "not_found";

/** protocol::ProblemReply<FixedName<16>{"sparks_rejected"}, FixedName<15>{"SparksRejected"}, orlume::auth::sparks::Problem> */
export type SparksRejected = {
  version: number;
  problem: SparksProblem;
};

/** auth::response::Onboarding */
export type ResponseOnboarding = {
  version: number;
  onboarding: AuthOnboardingSnapshot;
};

/** auth::onboarding::Snapshot */
export type AuthOnboardingSnapshot = {
  userId: string;
  profile: AuthOnboardingProfile;
  ageBand: AuthOnboardingAgeBand | null;
};

/** auth::onboarding::Profile */
export type AuthOnboardingProfile = {
  handle: string | null;
  displayName: string;
  version: number;
  needsProfileSetup: boolean;
};

/** auth::onboarding::AgeBand */
export type AuthOnboardingAgeBand =
  | "child"
  | "teen"
  | "adult";

/** protocol::ProblemReply<FixedName<20>{"onboarding_rejected"}, FixedName<19>{"OnboardingRejected"}, orlume::auth::onboarding::Problem> */
export type OnboardingRejected = {
  version: number;
  problem: AuthOnboardingProblem;
};

/** auth::onboarding::Problem */
export type AuthOnboardingProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "handle_taken"
  | "handle_locked"
  | "version_conflict"
  | "age_declaration_locked"
  | "forbidden"
  | "busy";

/** library::response::Library */
export type ResponseLibrary = {
  version: number;
  library: LibrarySnapshot;
};

/** library::Snapshot */
export type LibrarySnapshot = {
  revision: number;
  playerId: string | null;
  target: AcquisitionTarget | null;
  items: LibraryItem[];
  updates: LibraryUpdateRecord[];
  preferences: LibraryManagePreferences;
  storage: LibraryManageStorage;
  checkingUpdates: boolean;
  movingStorage: boolean;
  managementProblem: AcquisitionProblem | null;
};

/** acquisition::Target */
export type AcquisitionTarget =
  | "macos-arm64"
  | "macos-amd64"
  | "windows-amd64";

/** library::Item */
export type LibraryItem = {
  gameId: string;
  privateReleaseId?: string;
  privateVersionLabel?: string;
  title: string;
  artwork: string | null;
  status: LibraryStatus;
  received: number;
  total: number;
  installedSize: number;
  launch: LibraryLaunchStatus;
  bytesPerSecond: number;
  waiting: LibraryWaiting | null;
  problem: AcquisitionProblem | null;
  crash?: AcquisitionCrash;
  space?: LibrarySpace;
  programs?: string[];
  installed: boolean;
  updateAvailable: boolean;
  updateMode: LibraryUpdateMode;
  lastPlayed: number;
  playSeconds: number;
  favorite: boolean;
  collections: string[];
  priority: number;
};

/** library::Status */
export type LibraryStatus =
  | "not_installed"
  | "queued"
  | "downloading"
  | "verifying"
  | "paused"
  | "failed"
  | "complete";

/** library::LaunchStatus */
export type LibraryLaunchStatus =
  | "idle"
  | "updating"
  | "starting"
  | "running";

/** library::Waiting */
export type LibraryWaiting =
  | "schedule"
  | "playing";

/** acquisition::Problem */
export type AcquisitionProblem =
  | "sign_in_required"
  | "unsupported_computer"
  | "intel_mac_unavailable"
  | "release_unavailable"
  | "desktop_access_review_pending"
  | "platform_unavailable"
  | "account_restricted"
  | "app_update_required"
  | "not_owned"
  | "architecture_unavailable"
  | "release_changed"
  | "delivery_unavailable"
  | "download_deferred"
  | "invalid_release"
  | "integrity_failed"
  | "archive_rejected"
  | "program_missing"
  | "choose_program"
  | "storage_unavailable"
  | "not_enough_space"
  | "library_full"
  | "cancelled"
  | "busy"
  | "launch_failed";

/** acquisition::Crash */
export type AcquisitionCrash = {
  status: string;
  code: number | null;
  signal: number | null;
  starting: boolean;
  log: string | null;
  output: string;
};

/** library::Space */
export type LibrarySpace = {
  neededBytes: number;
  availableBytes: number;
  disk: string;
};

/** library::UpdateRecord */
export type LibraryUpdateRecord = {
  gameId: string;
  title: string;
  artwork: string | null;
  updatedAt: number;
  trigger: LibraryUpdateTrigger;
  size: number;
};

/** library::UpdateTrigger */
export type LibraryUpdateTrigger =
  | "automatic"
  | "play"
  | "manual";

/** library::manage::Storage */
export type LibraryManageStorage = {
  usedBytes: number;
  availableBytes: number;
  reclaimableBytes: number;
  location: string;
};

/** protocol::ProblemReply<FixedName<17>{"install_rejected"}, FixedName<16>{"InstallRejected"}, orlume::acquisition::Problem> */
export type InstallRejected = {
  version: number;
  problem: AcquisitionProblem;
};

/** auth::response::Account */
export type ResponseAccount = {
  version: number;
  account: AuthAccount;
};

/** auth::Account */
export type AuthAccount = {
  revision: number;
  status: AuthStatus;
  player: AuthPlayer | null;
  problem: AuthProblem | null;
  deleteAfter?: string;
};

/** auth::Status */
export type AuthStatus =
  | "signed_out"
  | "restoring"
  | "signing_in"
  | "signed_in"
  | "signing_out"
  | "sign_out_failed"
  | "error"
  | "rate_limited";

/** auth::Player */
export type AuthPlayer = {
  userId: string;
  name: string;
  handle: string;
};

/** auth::Problem */
export type AuthProblem =
  | "unavailable"
  | "invalid_response"
  | "session_expired"
  | "secure_storage"
  | "keychain_locked"
  | "cancelled"
  | "timed_out"
  | "identity_changed"
  | "busy"
  | "remote_sign_out"
  | "remote_sign_out_everywhere"
  | "account_closed"
  | "account_deleted"
  | "invalid_credentials"
  | "email_not_confirmed"
  | "weak_password"
  | "invalid_email"
  | "rate_limited"
  | "email_taken"
  | "captcha_failed"
  | "email_sign_up_unavailable"
  | "service_error"
  | "app_update_required";

/** auth::response::AuthUrl */
export type AuthUrl = {
  version: number;
  attempt: number;
  url: string;
};

/** auth::response::AuthPasswordReady */
export type AuthPasswordReady = {
  version: number;
  attempt: string;
};

/** protocol::ProblemReply<FixedName<14>{"auth_rejected"}, FixedName<13>{"AuthRejected"}, orlume::auth::Problem> */
export type AuthRejected = {
  version: number;
  problem: AuthProblem;
};

/** auth::response::AuthSignUp */
export type ResponseAuthSignUp = {
  version: number;
  outcome: AuthAuthSignUp;
};

/** auth::SignUp */
export type AuthAuthSignUp =
  | "confirm_email"
  | "signed_in";

/** auth::response::AuthResetSent */
export type AuthResetSent = {
  version: number;
};

/** catalog::response::Catalog */
export type ResponseCatalog = {
  version: number;
  page: CatalogPage;
};

/** catalog::Page */
export type CatalogPage = {
  items: CatalogGame[];
  nextCursor: string | null;
};

/** catalog::Game */
export type CatalogGame = {
  id: string;
  title: string;
  subtitle: string;
  description: string;
  tags: string[];
  platforms: string[];
  accessModel: string;
  artwork: string | null;
  price: Price | null;
  slug: string | null;
  publishedAt: string | null;
  languages: string[];
  minimumAge: number | null;
  screenshots: string[];
  fullScreenshots: string[];
  art: DesktopArt;
  upcoming: boolean;
  spinnable: boolean;
  inDevelopment: boolean;
  homeEligible: boolean;
  earlyAccess: boolean;
  releaseDate: string | null;
};

/** game_purchase::Price */
export type Price = {
  currency: string;
  baseMinor: number;
  finalMinor: number;
  discountPercent: number;
  dealEndsAt: string | null;
  purchasable: boolean;
};

/** catalog::DesktopArt */
export type DesktopArt = {
  keyArt: Art | null;
  capsuleTall: Art | null;
  capsuleWide: Art | null;
  icon: Art | null;
};

/** catalog::Art */
export type Art = {
  path: string;
  focusX: number;
  focusY: number;
};

/** catalog::response::Artwork */
export type ResponseArtwork = {
  version: number;
  data: string;
};

/** catalog::response::GameDetail */
export type ResponseGameDetail = {
  version: number;
  detail: Detail;
};

/** catalog::Detail */
export type Detail = {
  game: CatalogGame;
  webPlayable: boolean;
  credits: Credits | null;
  trailers: Trailer[];
  likes: number | null;
  updates: Update[];
  comments: Comments | null;
  rating: Rating | null;
  plays: Plays | null;
  moreFrom: MoreFrom | null;
};

/** catalog::Credits */
export type Credits = {
  developer: string;
  publisher: string | null;
  franchise: string | null;
};

/** catalog::Trailer */
export type Trailer = {
  url: string;
  poster: string | null;
};

/** catalog::Update */
export type Update = {
  id: string;
  reason: string;
  activatedAt: string;
  title: string | null;
  markdown: string | null;
};

/** catalog::Comments */
export type Comments = {
  total: number;
  items: GameComment[];
  nextCursor: string | null;
};

/** catalog::GameComment */
export type GameComment = {
  id: string;
  author: string | null;
  body: string | null;
  score: number;
  replyCount: number;
  createdAt: string;
  edited: boolean;
};

/** catalog::Rating */
export type Rating = {
  averageTenths: number;
  votes: number;
  observedAt: string | null;
};

/** catalog::Plays */
export type Plays = {
  total: number;
  since: string | null;
};

/** catalog::MoreFrom */
export type MoreFrom = {
  name: string;
  games: string[];
};

/** ideas::response::Ideas */
export type ResponseIdeas = {
  version: number;
  reply: IdeasReply;
};

/** std::variant<orlume::catalog::IdeasPage, orlume::catalog::IdeaInFull> */
export type IdeasReply =
  | ({ kind: "page" } & IdeasPage)
  | ({ kind: "one" } & IdeaInFull);

/** catalog::IdeasPage */
export type IdeasPage = {
  items: CatalogIdea[];
  nextCursor: string | null;
};

/** catalog::Idea */
export type CatalogIdea = {
  id: string;
  title: string;
  body: string;
  tags: string[];
  likeCount: number;
  author: string | null;
  createdAt: string;
  status: IdeaStatus;
  activeClaimCount: number;
  madeCount: number;
  commentCount: number;
  images: string[];
};

/** catalog::IdeaInFull */
export type IdeaInFull = {
  idea: CatalogIdea;
  comments: IdeaComment[];
  made: CatalogGame[];
  claims: IdeaClaim[];
};

/** catalog::IdeaComment */
export type IdeaComment = {
  id: string;
  author: string | null;
  authorId: string | null;
  body: string;
  createdAt: string;
};

/** catalog::IdeaClaim */
export type IdeaClaim = {
  id: string;
  state: string;
  claimedAt: string;
  deadlineAt: string;
  claimant: string | null;
};

/** catalog::response::GameComments */
export type ResponseGameComments = {
  version: number;
  comments: Comments;
};

/** catalog::response::GameUpdates */
export type ResponseGameUpdates = {
  version: number;
  updates: UpdateHistory;
};

/** catalog::UpdateHistory */
export type UpdateHistory = {
  items: Update[];
  nextCursor: string | null;
};

/** commerce::response::StoreItems */
export type ResponseStoreItems = {
  version: number;
  page: ItemPage;
};

/** catalog::ItemPage */
export type ItemPage = {
  items: StoreItem[];
  nextCursor: string | null;
  bundles: StoreBundle[];
};

/** catalog::StoreItem */
export type StoreItem = {
  itemId: string;
  gameId: string;
  gameTitle: string | null;
  name: string;
  description: string;
  sparks: number;
  image: string | null;
  offerId: string | null;
  listSparks: number | null;
  saleEndsAt: string | null;
};

/** catalog::StoreBundle */
export type StoreBundle = {
  key: string;
  version: string;
  name: string;
  description: string;
  contents: BundleContent[];
  sparks: number;
  listSparks: number;
  saleEndsAt: string | null;
  availableUntil: string | null;
};

/** catalog::BundleContent */
export type BundleContent = {
  itemId: string;
  name: string;
  quantity: number;
  image: string | null;
};

/** mods::response::Remix */
export type ResponseRemix = {
  version: number;
  grant: Json;
};

/** library::response::WebGame */
export type ResponseWebGame = {
  version: number;
  launch: AuthWebGameLaunch;
};

/** auth::web_game::Launch */
export type AuthWebGameLaunch = {
  playerId: string;
  gameId: string;
  title: string;
  url: string;
};

/** catalog::response::GamePage */
export type ResponseGamePage = {
  version: number;
  page: GamePageSnapshot;
};

/** auth::game_page::Snapshot */
export type GamePageSnapshot = {
  playerId: string;
  gameId: string;
  saved: boolean;
  liked: boolean;
  likes: number;
};

/** protocol::ProblemReply<FixedName<19>{"game_page_rejected"}, FixedName<17>{"GamePageRejected"}, orlume::auth::game_page::Problem> */
export type GamePageRejected = {
  version: number;
  problem: GamePageProblem;
};

/** auth::game_page::Problem */
export type GamePageProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "not_found"
  | "not_addable"
  | "conflict"
  | "forbidden"
  | "rate_limited";

/** ideas::response::Idea */
export type ResponseIdea = {
  version: number;
  idea: IdeasSnapshot;
};

/** auth::ideas::Snapshot */
export type IdeasSnapshot = {
  playerId: string;
  ideaId: string;
  liked: boolean;
  likes: number;
  viewer: Viewer | null;
};

/** auth::ideas::Viewer */
export type Viewer = {
  ownClaimId: string | null;
  canClaim: boolean;
  canEdit: boolean;
  canDelete: boolean;
  revision: number;
};

/** protocol::ProblemReply<FixedName<14>{"idea_rejected"}, FixedName<13>{"IdeaRejected"}, orlume::auth::ideas::Problem> */
export type IdeaRejected = {
  version: number;
  problem: IdeasProblem;
};

/** auth::ideas::Problem */
export type IdeasProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "not_found"
  | "forbidden"
  | "age_restricted"
  | "social_restricted"
  | "handle_required"
  | "text_not_allowed"
  | "conflict"
  | "rate_limited"
  | "daily_limit"
  | "idea_duplicate"
  | "image_not_ready"
  | "images_unavailable"
  | "idea_claimed"
  | "already_claimed"
  | "claim_limit"
  | "reclaim_limit"
  | "claim_not_active"
  | "game_already_linked"
  | "game_not_eligible";

/** ideas::response::IdeaBoard */
export type ResponseIdeaBoard = {
  version: number;
  reply: BoardReply;
};

/** std::variant<orlume::auth::ideas::Posted, orlume::auth::ideas::Uploaded, orlume::auth::ideas::MinePage, orlume::auth::ideas::CandidateGames> */
export type BoardReply =
  | ({ kind: "posted" } & Posted)
  | ({ kind: "image" } & Uploaded)
  | ({ kind: "mine" } & MinePage)
  | ({ kind: "candidates" } & CandidateGames);

/** auth::ideas::Posted */
export type Posted = {
  playerId: string;
  ideaId: string;
};

/** auth::ideas::Uploaded */
export type Uploaded = {
  playerId: string;
  imageId: string;
};

/** auth::ideas::MinePage */
export type MinePage = {
  playerId: string;
  items: MineItem[];
  nextCursor: string | null;
};

/** auth::ideas::MineItem */
export type MineItem = {
  idea: CatalogIdea;
  claim: OwnClaim | null;
};

/** auth::ideas::OwnClaim */
export type OwnClaim = {
  state: string;
  deadlineAt: string;
};

/** auth::ideas::CandidateGames */
export type CandidateGames = {
  playerId: string;
  games: CatalogGame[];
};

/** catalog::response::SavedGames */
export type ResponseSavedGames = {
  version: number;
  saved: GamePageSavedGames;
};

/** auth::game_page::SavedGames */
export type GamePageSavedGames = {
  playerId: string;
  gameIds: string[];
  accountGameIds: string[];
  complete: boolean;
};

/** auth::response::Settings */
export type ResponseSettings = {
  version: number;
  reply: AuthSettingsReply;
};

/** std::variant<orlume::auth::settings::StoredPreferences, orlume::auth::settings::IdeaEmailChoice> */
export type AuthSettingsReply =
  | ({ kind: "preferences" } & AuthSettingsStoredPreferences)
  | ({ kind: "idea_email" } & AuthSettingsIdeaEmailChoice);

/** auth::settings::StoredPreferences */
export type AuthSettingsStoredPreferences = {
  playerId: string;
  language: string;
  contentRegion: string;
  version: number;
};

/** auth::settings::IdeaEmailChoice */
export type AuthSettingsIdeaEmailChoice = {
  playerId: string;
  enabled: boolean;
};

/** protocol::ProblemReply<FixedName<18>{"settings_rejected"}, FixedName<17>{"SettingsRejected"}, orlume::auth::settings::Problem> */
export type SettingsRejected = {
  version: number;
  problem: AuthSettingsProblem;
};

/** auth::settings::Problem */
export type AuthSettingsProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "version_conflict"
  | "forbidden"
  | "rate_limited";

/** catalog::response::FrontPage */
export type ResponseFrontPage = {
  version: number;
  page: FrontPageFrontPage;
};

/** auth::front_page::FrontPage */
export type FrontPageFrontPage = {
  lineupId: string;
  servedId: string | null;
  platform: string;
  rows: Row[];
};

/** auth::front_page::Row */
export type Row = {
  key: string;
  kind: string;
  title: string;
  tag: string | null;
  items: CatalogGame[];
};

/** catalog::response::StoreEvents */
export type ResponseStoreEvents = {
  version: number;
};

/** catalog::response::Discovery */
export type ResponseDiscovery = {
  version: number;
  discovery: GamePageDiscovery;
};

/** auth::game_page::Discovery */
export type GamePageDiscovery = {
  playerId: string;
  queueId: string | null;
  gameIds: string[];
};

/** auth::response::Referrals */
export type ResponseReferrals = {
  version: number;
  referrals: AuthReferralsSnapshot;
};

/** auth::referrals::Snapshot */
export type AuthReferralsSnapshot = {
  playerId: string;
  handle: string | null;
  inviteUrl: string | null;
  referredCount: number;
  goal: number;
  invitationsRemainingToday: number;
  referrerHandle: string | null;
  stamp: AuthReferralsStamp;
  invitation: AuthReferralsInvitation | null;
};

/** auth::referrals::Stamp */
export type AuthReferralsStamp = {
  state: AuthReferralsStampState;
  itemId: string | null;
};

/** auth::referrals::StampState */
export type AuthReferralsStampState =
  | "locked"
  | "pending"
  | "earned";

/** auth::referrals::Invitation */
export type AuthReferralsInvitation = {
  email: string;
  alreadyInvited: boolean;
};

/** protocol::ProblemReply<FixedName<19>{"referrals_rejected"}, FixedName<18>{"ReferralsRejected"}, orlume::auth::referrals::Problem> */
export type ReferralsRejected = {
  version: number;
  problem: AuthReferralsProblem;
};

/** auth::referrals::Problem */
export type AuthReferralsProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "invalid_email"
  | "social_age_restricted"
  | "profile_setup_required"
  | "invitation_limit"
  | "rate_limited"
  | "forbidden";

/** auth::response::Passport */
export type ResponsePassport = {
  version: number;
  passport: AuthPassportPage;
};

/** auth::passport::Page */
export type AuthPassportPage = {
  playerId: string;
  items: AuthPassportItem[];
  nextCursor: string | null;
};

/** auth::passport::Item */
export type AuthPassportItem = {
  ownedItemId: string;
  definitionId: string;
  name: string;
  obtainedAt: string;
  artwork: AuthPassportArtwork | null;
  removed: boolean;
};

/** auth::passport::Artwork */
export type AuthPassportArtwork = {
  url: string;
  digest: string;
};

/** protocol::ProblemReply<FixedName<18>{"passport_rejected"}, FixedName<17>{"PassportRejected"}, orlume::auth::passport::Problem> */
export type PassportRejected = {
  version: number;
  problem: AuthPassportProblem;
};

/** auth::passport::Problem */
export type AuthPassportProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "forbidden";

/** commerce::response::Purchases */
export type ResponsePurchases = {
  version: number;
  purchases: PurchasesReply;
};

/** std::variant<orlume::auth::purchases::Page, orlume::auth::purchases::RefundStatus> */
export type PurchasesReply =
  | ({ kind: "page" } & PurchasesPage)
  | ({ kind: "refund" } & RefundStatus);

/** auth::purchases::Page */
export type PurchasesPage = {
  playerId: string;
  receipts: PurchasesReceipt[];
  nextCursor: string | null;
};

/** auth::purchases::Receipt */
export type PurchasesReceipt = {
  receiptId: string;
  commandId: string;
  operation: string;
  status: string;
  createdAt: string;
  purchase?: PurchasesPurchase;
};

/** auth::purchases::Purchase */
export type PurchasesPurchase = {
  gameName: string;
  totalSparks: number;
  items: PurchaseItem[];
  bundle?: PurchaseBundle;
};

/** auth::purchases::PurchaseItem */
export type PurchaseItem = {
  name: string;
  quantity: number;
  sparks: number;
};

/** auth::purchases::PurchaseBundle */
export type PurchaseBundle = {
  name: string;
  itemsSparks: number;
};

/** auth::purchases::RefundStatus */
export type RefundStatus = {
  playerId: string;
  commandId: string;
  refunds: Refund[];
};

/** auth::purchases::Refund */
export type Refund = {
  kind: string;
  status: string;
  createdAt: string;
};

/** protocol::ProblemReply<FixedName<19>{"purchases_rejected"}, FixedName<18>{"PurchasesRejected"}, orlume::auth::purchases::Problem> */
export type PurchasesRejected = {
  version: number;
  problem: PurchasesProblem;
};

/** auth::purchases::Problem */
export type PurchasesProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_response"
  | "invalid_request"
  | "forbidden"
  | "not_found";

/** assistant::response::Assistant */
export type ResponseAssistant = {
  version: number;
  reply: AssistantReply;
};

/** auth::assistant::Reply */
export type AssistantReply =
  | ({ kind: "status" } & ReplyStatus)
  | ({ kind: "thread" } & AssistantReplyThread)
  | ({ kind: "cleared" } & Cleared);

/** auth::assistant::reply::Status */
export type ReplyStatus = {
  playerId: string;
  available: boolean;
  unavailableReason: string | null;
  consentVersion: string;
  consented: boolean;
};

/** auth::assistant::reply::Thread */
export type AssistantReplyThread = {
  playerId: string;
  thread: AssistantThread;
};

/** auth::assistant::Thread */
export type AssistantThread = {
  threadId: string;
  turns: Turn[];
};

/** auth::assistant::Turn */
export type Turn = {
  threadId: string;
  turnId: string;
  message: string;
  createdAt: string;
  reply: TurnReply;
};

/** auth::assistant::TurnReply */
export type TurnReply = {
  text: string;
  outcome: Outcome;
  blocks: AssistantBlock[];
  actions: Json[];
};

/** auth::assistant::Outcome */
export type Outcome =
  | "answered"
  | "refused";

/** auth::assistant::Block */
export type AssistantBlock =
  | ({ kind: "games" } & Games)
  | ({ kind: "items" } & Items)
  | ({ kind: "create" } & Create);

/** auth::assistant::block::Games */
export type Games = {
  items: GamePick[];
};

/** auth::assistant::GamePick */
export type GamePick = {
  game: CatalogGame;
  why: string;
};

/** auth::assistant::block::Items */
export type Items = {
  items: ItemPick[];
};

/** auth::assistant::ItemPick */
export type ItemPick = {
  item: Json;
  why: string;
};

/** auth::assistant::block::Create */
export type Create = {
  prompt: string;
};

/** auth::assistant::reply::Cleared */
export type Cleared = {
  playerId: string;
};

/** assistant::response::AssistantEvent */
export type AssistantEvent = {
  version: number;
  event: TurnEvent;
};

/** auth::assistant::TurnEvent */
export type TurnEvent =
  | ({ type: "start" } & Start)
  | ({ type: "text" } & Text)
  | ({ type: "tool" } & Tool)
  | ({ type: "blocks" } & Blocks)
  | ({ type: "action" } & EventAction)
  | ({ type: "done" } & Done)
  | ({ type: "error" } & Error);

/** auth::assistant::event::Start */
export type Start = {
  threadId: string;
  turnId: string;
  replay: boolean;
};

/** auth::assistant::event::Text */
export type Text = {
  text: string;
};

/** auth::assistant::event::Tool */
export type Tool = {
  id: string;
  name: string;
  status: ToolStatus;
  label: string;
};

/** auth::assistant::ToolStatus */
export type ToolStatus =
  | "running"
  | "done"
  | "error";

/** auth::assistant::event::Blocks */
export type Blocks = {
  blocks: AssistantBlock[];
};

/** auth::assistant::event::Action */
export type EventAction = {
  index: number;
  action: Json;
};

/** auth::assistant::event::Done */
export type Done = {
  turn: Turn;
};

/** auth::assistant::event::Error */
export type Error = {
  code: string;
  reason: string | null;
};

/** protocol::ProblemReply<FixedName<19>{"assistant_rejected"}, FixedName<18>{"AssistantRejected"}, orlume::auth::assistant::Problem> */
export type AssistantRejected = {
  version: number;
  problem: AssistantProblem;
};

/** auth::assistant::Problem */
export type AssistantProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_request"
  | "invalid_response"
  | "consent_required"
  | "age_restricted"
  | "social_restricted"
  | "not_found"
  | "rate_limited"
  | "assistant_unavailable"
  | "daily_cap"
  | "environment_budget";

/** protocol::response::Ready */
export type ResponseReady = {
  version: number;
  instance: string;
  pid: number;
  host_interface_version: number;
};

/** protocol::response::Stopping */
export type Stopping = {
  version: number;
  instance: string;
};

/** protocol::response::Rejected */
export type Rejected = {
  version: number;
  code: ProtocolProblem;
};

/** protocol::Problem */
export type ProtocolProblem =
  | "incompatible_version"
  | "invalid_request"
  | "catalog_unavailable";

/** social::response::Social */
export type ResponseSocial = {
  version: number;
  social: SocialSnapshot;
};

/** auth::social::Snapshot */
export type SocialSnapshot = {
  revision: number;
  availability: Availability;
  playerId: string | null;
  problem: SocialProblem | null;
  live: boolean;
  friends: Friend[];
  incomingRequests: FriendsFriendRequest[];
  outgoingRequests: FriendsFriendRequest[];
  blocked: BlockedPlayer[];
  presenceSettings: PresenceSettings | null;
  party: PartiesParty | null;
  incomingInvitations: PartiesInvitation[];
  outgoingInvitations: PartiesInvitation[];
  conversations: MessagesConversation[];
  outbox: Outgoing[];
  messagesUnread: number;
  inboxUnread: number;
  messagesRevision: number;
  partyChatRevision: number;
  inboxRevision: number;
  presentation: PartyPresentation | null;
  consent: ConsentPresentation | null;
  navigation?: Navigation;
};

/** auth::social::Availability */
export type Availability =
  | "signed_out"
  | "loading"
  | "available"
  | "age_restricted"
  | "social_restricted"
  | "failed";

/** auth::social::Problem */
export type SocialProblem =
  | "sign_in_required"
  | "age_restricted"
  | "social_restricted"
  | "not_found"
  | "forbidden"
  | "gone"
  | "conflict"
  | "idempotency_conflict"
  | "already_in_party"
  | "party_full"
  | "party_locked"
  | "not_party_leader"
  | "game_not_found"
  | "text_not_allowed"
  | "rejected"
  | "rate_limited"
  | "invalid_request"
  | "not_supported"
  | "unavailable"
  | "invalid_response"
  | "storage_unavailable"
  | "outbox_full";

/** auth::social::friends::Friend */
export type Friend = {
  player: FriendsPlayer;
  presence: Presence | null;
  since: string | null;
};

/** auth::social::friends::Player */
export type FriendsPlayer = {
  id: string;
  displayName: string;
  handle: string | null;
};

/** auth::social::friends::Presence */
export type Presence = {
  state: PresenceState;
  gameId: string | null;
  gameTitle: string | null;
};

/** auth::social::friends::PresenceState */
export type PresenceState =
  | "playing"
  | "online"
  | "offline";

/** auth::social::friends::FriendRequest */
export type FriendsFriendRequest = {
  player: FriendsPlayer;
  direction: Direction;
  updatedAt: string | null;
};

/** auth::social::friends::Direction */
export type Direction =
  | "incoming"
  | "outgoing";

/** auth::social::friends::BlockedPlayer */
export type BlockedPlayer = {
  player: FriendsPlayer;
  blockedAt: string | null;
};

/** auth::social::friends::PresenceSettings */
export type PresenceSettings = {
  shareActivity: boolean;
  revision: number;
};

/** auth::social::parties::Party */
export type PartiesParty = {
  id: string;
  leaderId: string;
  memberLimit: number;
  version: number;
  locked: boolean;
  members: PartyMember[];
  activity: Activity | null;
};

/** auth::social::parties::PartyMember */
export type PartyMember = {
  player: FriendsPlayer;
  joinedOrder: number;
  inActivityGame: boolean | null;
};

/** auth::social::parties::Activity */
export type Activity = {
  gameId: string;
  gameTitle: string | null;
  setBy: string | null;
};

/** auth::social::parties::Invitation */
export type PartiesInvitation = {
  id: string;
  version: number;
  direction: Direction;
  player: FriendsPlayer;
  partyId: string;
  leaderId: string;
  memberCount: number;
  memberLimit: number;
  expiresAt: string | null;
  createdAt: string | null;
  game?: InvitedGame;
};

/** auth::social::parties::InvitedGame */
export type InvitedGame = {
  id: string;
  title: string | null;
};

/** auth::social::messages::Conversation */
export type MessagesConversation = {
  player: FriendsPlayer;
  lastMessage: MessagesDirectMessage;
  lastReadSequence: number;
  unread: number;
};

/** auth::social::messages::DirectMessage */
export type MessagesDirectMessage = {
  id: string;
  sequence: number;
  senderId: string;
  text: string;
  createdAt: string;
};

/** auth::social::messages::Outgoing */
export type Outgoing = {
  id: string;
  peerId: string;
  text: string;
  createdAt: string;
  failure: Failure | null;
};

/** auth::social::messages::Failure */
export type Failure =
  | "retryable"
  | "recipient_unavailable"
  | "refused";

/** auth::social::presentation::PartyPresentation */
export type PartyPresentation = {
  requestId: string;
  gameId: string;
  sheet: PartySheet;
  player?: FriendsPlayer;
};

/** auth::social::presentation::PartySheet */
export type PartySheet =
  | "invite_friends"
  | "room"
  | "friends"
  | "profile"
  | "chat";

/** auth::social::consent::ConsentPresentation */
export type ConsentPresentation = {
  requestId: string;
  gameId: string;
  gameName: string;
  permissions: PermissionCopy[];
  problem: SocialProblem | null;
  microphone: boolean;
};

/** auth::social::consent::PermissionCopy */
export type PermissionCopy = {
  id: string;
  title: string;
  description: string;
};

/** auth::social::navigation::Navigation */
export type Navigation = {
  requestId: string;
  link: LinkLink;
};

/** std::variant<orlume::link::Link::PrivateTest, orlume::link::Link::Game, orlume::link::Link::Mod, orlume::link::Link::Invite, orlume::link::Link::Party, orlume::link::Link::Profile, orlume::link::Link::Page, orlume::link::Link::Settings, orlume::link::Link::Conversation> */
export type LinkLink =
  | ({ kind: "private_test" } & PrivateTest)
  | ({ kind: "game" } & LinkGame)
  | ({ kind: "mod" } & LinkMod)
  | ({ kind: "invite" } & Invite)
  | ({ kind: "party" } & LinkParty)
  | ({ kind: "profile" } & Profile)
  | ({ kind: "page" } & LinkLinkPage)
  | ({ kind: "settings" } & LinkSettings)
  | ({ kind: "conversation" } & LinkConversation);

/** link::Link::PrivateTest */
export type PrivateTest = {
  requestId: number;
};

/** link::Link::Game */
export type LinkGame = {
  game: string;
};

/** link::Link::Mod */
export type LinkMod = {
  slug: string;
};

/** link::Link::Invite */
export type Invite = {
  invitationId: string;
};

/** link::Link::Party */
export type LinkParty = {
  partyId: string;
};

/** link::Link::Profile */
export type Profile = {
  handle: string;
};

/** link::Link::Page */
export type LinkLinkPage = {
  page: LinkPage;
};

/** link::Page */
export type LinkPage =
  | "home"
  | "games"
  | "upcoming"
  | "shop"
  | "mods"
  | "ideas"
  | "library"
  | "downloads"
  | "account"
  | "sparks"
  | "passport"
  | "friends"
  | "party"
  | "messages"
  | "inbox";

/** link::Link::Settings */
export type LinkSettings = {
  section?: SettingsSection;
};

/** link::SettingsSection */
export type SettingsSection =
  | "appearance"
  | "downloads"
  | "storage"
  | "computer"
  | "about";

/** link::Link::Conversation */
export type LinkConversation = {
  playerId: string;
};

/** social::response::SocialReply */
export type SocialReply = {
  version: number;
  reply: AuthSocialReply;
};

/** auth::social::Reply */
export type AuthSocialReply =
  | { kind: "done" }
  | ({ kind: "player" } & ReplyPlayer)
  | ({ kind: "friend_code" } & ReplyFriendCode)
  | ({ kind: "invited" } & Invited)
  | ({ kind: "invitation" } & ReplyInvitation)
  | ({ kind: "party" } & ReplyParty)
  | ({ kind: "party_chat" } & ReplyPartyChat)
  | ({ kind: "party_message" } & PartyMessage)
  | ({ kind: "thread" } & SocialReplyThread)
  | ({ kind: "sent" } & Sent)
  | ({ kind: "queued" } & Queued)
  | ({ kind: "read" } & Read)
  | ({ kind: "notifications" } & ReplyNotifications)
  | ({ kind: "reported" } & Reported)
  | ({ kind: "rivals" } & Rivals)
  | ({ kind: "comparison" } & ReplyComparison)
  | ({ kind: "game_microphone" } & ReplyGameMicrophone);

/** auth::social::reply::Player */
export type ReplyPlayer = {
  player: FriendsPlayer;
  relationship: string | null;
};

/** auth::social::reply::FriendCode */
export type ReplyFriendCode = {
  code: FriendsFriendCode | null;
};

/** auth::social::friends::FriendCode */
export type FriendsFriendCode = {
  code: string | null;
  revision: number;
};

/** auth::social::reply::Invited */
export type Invited = {
  failures: InviteFailure[];
};

/** auth::social::parties::InviteFailure */
export type InviteFailure = {
  playerId: string;
  problem: SocialProblem;
};

/** auth::social::reply::Invitation */
export type ReplyInvitation = {
  invitation: PartiesInvitation;
};

/** auth::social::reply::Party */
export type ReplyParty = {
  party: PartiesParty;
};

/** auth::social::reply::PartyChat */
export type ReplyPartyChat = {
  conversationId: string | null;
  messages: ChannelMessage[];
};

/** auth::social::parties::ChannelMessage */
export type ChannelMessage = {
  id: string;
  conversationId: string;
  sequence: number;
  playerId: string | null;
  text: string;
  createdAt: string | null;
  expiresAt: string | null;
};

/** auth::social::reply::PartyMessage */
export type PartyMessage = {
  message: ChannelMessage;
};

/** auth::social::reply::Thread */
export type SocialReplyThread = {
  messages: MessagesDirectMessage[];
  cursor: string | null;
  complete: boolean;
};

/** auth::social::reply::Sent */
export type Sent = {
  message: MessagesDirectMessage;
};

/** auth::social::reply::Queued */
export type Queued = {
  id: string;
};

/** auth::social::reply::Read */
export type Read = {
  lastReadSequence: number;
};

/** auth::social::reply::Notifications */
export type ReplyNotifications = {
  items: Notice[];
  cursor: string | null;
};

/** auth::social::inbox::Notice */
export type Notice = {
  id: string;
  subject: Subject;
  createdAt: string;
  read: boolean;
  player: FriendsPlayer | null;
  game?: InvitedGame;
};

/** auth::social::inbox::Subject */
export type Subject =
  | ({ kind: "friend_request" } & SubjectFriendRequest)
  | ({ kind: "friend_accepted" } & FriendAccepted)
  | ({ kind: "direct_message" } & SubjectDirectMessage)
  | ({ kind: "comment_reply" } & CommentReply)
  | ({ kind: "party_invite" } & PartyInvite)
  | ({ kind: "party_invite_accepted" } & PartyInviteAccepted)
  | ({ kind: "rival_request" } & RivalRequest)
  | ({ kind: "rival_accepted" } & RivalAccepted)
  | ({ kind: "idea_claimed" } & IdeaClaimed)
  | ({ kind: "idea_made" } & IdeaMade);

/** auth::social::inbox::subject::FriendRequest */
export type SubjectFriendRequest = {
  playerId: string;
};

/** auth::social::inbox::subject::FriendAccepted */
export type FriendAccepted = {
  playerId: string;
};

/** auth::social::inbox::subject::DirectMessage */
export type SubjectDirectMessage = {
  playerId: string;
};

/** auth::social::inbox::subject::CommentReply */
export type CommentReply = {
  playerId: string;
  gameId: string;
  commentId: string;
};

/** auth::social::inbox::subject::PartyInvite */
export type PartyInvite = {
  playerId: string;
  invitationId: string;
};

/** auth::social::inbox::subject::PartyInviteAccepted */
export type PartyInviteAccepted = {
  playerId: string;
  partyId: string;
};

/** auth::social::inbox::subject::RivalRequest */
export type RivalRequest = {
  playerId: string;
};

/** auth::social::inbox::subject::RivalAccepted */
export type RivalAccepted = {
  playerId: string;
};

/** auth::social::inbox::subject::IdeaClaimed */
export type IdeaClaimed = {
  playerId: string;
  ideaId: string;
};

/** auth::social::inbox::subject::IdeaMade */
export type IdeaMade = {
  playerId: string;
  ideaId: string;
  gameId: string;
};

/** auth::social::reply::Reported */
export type Reported = {
  alreadyOpen: boolean;
};

/** auth::social::reply::Rivals */
export type Rivals = {
  rivals: Rival[];
  incoming: Rival[];
  outgoing: Rival[];
};

/** auth::social::rivals::Rival */
export type Rival = {
  player: FriendsPlayer;
  game: RivalGame | null;
  updatedAt: string | null;
};

/** auth::social::rivals::RivalGame */
export type RivalGame = {
  id: string;
  title: string | null;
};

/** auth::social::reply::Comparison */
export type ReplyComparison = {
  comparison: RivalsComparison;
};

/** auth::social::rivals::Comparison */
export type RivalsComparison = {
  rival: Rival;
  since: string | null;
  games: ComparedGame[];
  passportStamps: Stamps | null;
};

/** auth::social::rivals::ComparedGame */
export type ComparedGame = {
  gameId: string;
  title: string;
  slug: string | null;
  you: Played;
  rival: Played;
  rankings: Ranking[];
};

/** auth::social::rivals::Played */
export type Played = {
  playtimeSeconds: number;
  lastPlayedAt: string | null;
};

/** auth::social::rivals::Ranking */
export type Ranking = {
  rankingId: string;
  you: RankingPlace | null;
  rival: RankingPlace | null;
};

/** auth::social::rivals::RankingPlace */
export type RankingPlace = {
  rating: number;
  games: number;
  position: number;
  players: number;
};

/** auth::social::rivals::Stamps */
export type Stamps = {
  you: number;
  rival: number;
};

/** auth::social::reply::GameMicrophone */
export type ReplyGameMicrophone = {
  microphone: ConsentGameMicrophone | null;
};

/** auth::social::consent::GameMicrophone */
export type ConsentGameMicrophone = {
  state: string;
  revision: number;
};

/** protocol::ProblemReply<FixedName<16>{"social_rejected"}, FixedName<15>{"SocialRejected"}, orlume::auth::social::Problem> */
export type SocialRejected = {
  version: number;
  problem: SocialProblem;
};

/** commerce::response::GameCheckout */
export type ResponseGameCheckout = {
  version: number;
  checkout: GameCheckoutSnapshot;
};

/** auth::game_checkout::Snapshot */
export type GameCheckoutSnapshot = {
  revision: number;
  prompt: Prompt | null;
};

/** auth::game_checkout::Prompt */
export type Prompt = {
  id: string;
  playerId: string;
  gameId: string;
  gameName: string;
  gamePid: number | null;
  requestId: string;
  version: number;
  state: CheckoutState;
  expiresAt: string;
  lines: Line[];
  totalSparks: number;
  balance: number | null;
  errorCode: string | null;
  decided: boolean;
  problem: GameCheckoutProblem | null;
};

/** auth::game_checkout::Line */
export type Line = {
  name: string;
  quantity: number;
  unitSparks: number;
  lineSparks: number;
};

/** auth::game_checkout::Problem */
export type GameCheckoutProblem =
  | "sign_in_required"
  | "unavailable"
  | "invalid_request"
  | "storage_unavailable"
  | "forbidden"
  | "expired"
  | "changed"
  | "rate_limited"
  | "busy";

/** protocol::ProblemReply<FixedName<23>{"game_checkout_rejected"}, FixedName<21>{"GameCheckoutRejected"}, orlume::auth::game_checkout::Problem> */
export type GameCheckoutRejected = {
  version: number;
  problem: GameCheckoutProblem;
};

/** std::variant<orlume::environment::PasswordReset::EmailedLink, orlume::environment::PasswordReset::Website> */
export type PasswordReset =
  | { kind: "emailed_link" }
  | ({ kind: "website" } & Website);

/** environment::PasswordReset::EmailedLink */
export type EmailedLink = Record<string, never>;

/** environment::PasswordReset::Website */
export type Website = {
  url: string;
};

/** mods::RemixGrant */
export type RemixGrant = {
  remixSource?: RemixSource;
  url?: string;
  sha256?: string;
  size?: number;
  expiresAt?: string;
};

/** mods::RemixSource */
export type RemixSource = {
  gameId: string;
  prompt: string;
  archive?: RemixArchive;
  repositoryUrl?: string;
};

/** mods::RemixArchive */
export type RemixArchive = {
  url: string;
  uploadId: string;
  sha256: string;
  size: number;
  expiresAt?: string;
};

/** std::variant<orlume::native::connection::Connecting, orlume::native::connection::Connected, orlume::native::connection::Account, orlume::native::connection::Library, orlume::native::connection::WebGames, orlume::native::connection::Social, orlume::native::connection::GameCheckout, orlume::native::connection::Disconnected> */
export type Connection =
  | { state: "connecting" }
  | ({ state: "connected" } & Connected)
  | ({ state: "account" } & ConnectionAccount)
  | ({ state: "library" } & ConnectionLibrary)
  | ({ state: "web_games" } & WebGames)
  | ({ state: "social" } & ConnectionSocial)
  | ({ state: "game_checkout" } & ConnectionGameCheckout)
  | { state: "disconnected" };

/** native::connection::Connecting */
export type Connecting = Record<string, never>;

/** native::connection::Connected */
export type Connected = {
  account: AuthAccount;
  library: LibrarySnapshot;
  password_reset: PasswordReset;
};

/** native::connection::Account */
export type ConnectionAccount = {
  account: AuthAccount;
};

/** native::connection::Library */
export type ConnectionLibrary = {
  library: LibrarySnapshot;
};

/** native::connection::WebGames */
export type WebGames = {
  web_games: WebGameLifetimeSnapshot;
};

/** native::web_game_lifetime::Snapshot */
export type WebGameLifetimeSnapshot = {
  playerId: string | null;
  accountRevision: number | null;
  games: WebGameLifetimeGame[];
};

/** native::web_game_lifetime::Game */
export type WebGameLifetimeGame = {
  gameId: string;
  windowId: string;
};

/** native::connection::Social */
export type ConnectionSocial = {
  social: SocialSnapshot;
};

/** native::connection::GameCheckout */
export type ConnectionGameCheckout = {
  checkout: GameCheckoutSnapshot;
};

/** native::connection::Disconnected */
export type Disconnected = Record<string, never>;

/** native::Destination */
export type Destination =
  | { remix_agent: RemixAgent }
  | "games"
  | "account"
  | "support"
  | "account_deletion"
  | "learn_sparks"
  | "privacy"
  | "terms"
  | "refunds"
  | "parents_guide"
  | "community_standards"
  | "password_reset"
  | "connected_apps"
  | "mods_notice"
  | "download"
  | "jam_rules"
  | { jam: Jam }
  | { mod: DestinationMod }
  | { game: DestinationGame }
  | "developers"
  | { brandFile: BrandFile }
  | "geist"
  | "engine_brand"
  | "brand_kit"
  | "share_image"
  | "press_email"
  | "data_request"
  | "orlume_engine"
  | "inventory"
  | "build"
  | "ai_notice"
  | { engineCreate: EngineCreate };

/** native::destination::RemixAgent */
export type RemixAgent = {
  agent: string;
  prompt: string;
};

/** native::destination::Jam */
export type Jam = {
  slug: string;
};

/** native::destination::Mod */
export type DestinationMod = {
  slug?: string;
};

/** native::destination::Game */
export type DestinationGame = {
  gameId: string;
  comments: boolean;
};

/** native::destination::BrandFile */
export type BrandFile = {
  path: string;
};

/** native::destination::EngineCreate */
export type EngineCreate = {
  prompt: string;
};

/** analytics::Preference */
export type AnalyticsPreference = {
  eligible: boolean;
  share: boolean;
};

/** native::update::Action */
export type NativeUpdateAction =
  | "status"
  | "restart"
  | "retry";

/** native::update::Available */
export type NativeUpdateAvailable = {
  version: string;
  highlights: string[];
  required: boolean;
  phase: NativeUpdatePhase;
  received: number;
  total: number | null;
};

/** native::update::Phase */
export type NativeUpdatePhase =
  | "downloading"
  | "ready"
  | "failed";

/** native::web_game::WindowAction */
export type NativeWebGameWindowAction =
  | "exit_fullscreen"
  | "toggle_fullscreen"
  | "close";

/** native::library::Changes */
export type Changes = {
  openAtLogin: boolean | null;
  notifications: boolean | null;
};

/** native::library::Changes, as the program reads it */
export type ChangesInput = {
  openAtLogin?: boolean | null;
  notifications?: boolean | null;
};

/** native::library::Preferences */
export type LibraryPreferences = {
  openAtLogin: boolean;
  notifications: boolean;
};

/** native::checkout::View */
export type View = {
  id: number;
  playerId: string;
  accountRevision: number;
  orderId: string;
  browserRequired: boolean;
};

/** std::variant<orlume::native::purchase::Ready, orlume::native::purchase::Resize, orlume::native::purchase::Answer, orlume::native::purchase::Sparks> */
export type Message =
  | { kind: "ready" }
  | ({ kind: "resize" } & Resize)
  | ({ kind: "action" } & PurchaseAction)
  | ({ kind: "sparks" } & PurchaseSparks);

/** native::purchase::Ready */
export type PurchaseReady = Record<string, never>;

/** native::purchase::Resize */
export type Resize = {
  height: number;
};

/** native::purchase::Answer */
export type PurchaseAction = {
  id: number;
  epoch: number;
  action: GameCheckoutAction;
};

/** native::purchase::Sparks */
export type PurchaseSparks = {
  epoch: number;
};

/** What each command takes, in its row's reading order. */
export interface CommandArguments {
  desktop_analytics: { event: string; properties: Json };
  desktop_analytics_preference: { share?: boolean | null };
  desktop_artwork: { path: string };
  desktop_assistant: { playerId: string; action: AssistantAction };
  desktop_assistant_stop: { key: string };
  desktop_assistant_turn: { playerId: string; turn: TurnRequestInput; onEvent: Channel<TurnEvent> };
  desktop_bundle_price: { playerId: string; gameId: string; key: string };
  desktop_cancel_sign_in: Record<never, never>;
  desktop_catalog: { cursor?: string | null; shelf?: Shelf | null };
  desktop_checkout_browser: { id: number };
  desktop_checkout_close: { id: number };
  desktop_checkout_mount: { id: number };
  desktop_checkout_state: Record<never, never>;
  desktop_connect: { onStatus: Channel<Connection> };
  desktop_discovery: { playerId: string; action: DiscoveryAction };
  desktop_download: { gameId: string; action: LibraryAction };
  desktop_export_diagnostics: Record<never, never>;
  desktop_front_page: { playerId?: string | null };
  desktop_game_checkout: { playerId: string; action: GameCheckoutAction };
  desktop_game_comments: { game: string; query: CommentsQueryInput; playerId?: string | null };
  desktop_game_detail: { game: string; playerId?: string | null };
  desktop_game_link: { game: string };
  desktop_game_page: { playerId: string; gameId: string; action: GamePageAction };
  desktop_game_purchase: { playerId: string; gameId: string; action: GameSalesAction };
  desktop_game_updates: { game: string; cursor?: string | null; playerId?: string | null };
  desktop_idea: { playerId: string; ideaId: string; action: IdeasActionInput };
  desktop_idea_board: { playerId: string; action: BoardActionInput };
  desktop_ideas: { query: IdeasQueryInput };
  desktop_install: { gameId: string; title: string; artwork?: string | null };
  desktop_item_purchase: { playerId: string; action: ItemsActionInput };
  desktop_manage_library: { action: LibraryManageManagementInput };
  desktop_mod: { action: ModsAction };
  desktop_move_library: Record<never, never>;
  desktop_onboarding: { playerId: string; action: AuthOnboardingAction };
  desktop_open_diagnostics: Record<never, never>;
  desktop_open_website: { destination: Destination };
  desktop_owned_items: { playerId: string; gameId: string };
  desktop_passport: { playerId: string; cursor?: string | null };
  desktop_passport_artwork: { url: string; digest: string };
  desktop_password_sign_in: { email: string; password: string };
  desktop_play_web_game: { playerId: string; gameId: string };
  desktop_preferences: { changes?: ChangesInput | null };
  desktop_private_close: { requestId: number };
  desktop_private_download: { playerId: string; gameId: string; releaseId: string; action: LibraryAction };
  desktop_private_install: { requestId: number; playerId: string };
  desktop_private_join: { requestId: number; playerId: string };
  desktop_purchase_message: { message: Message };
  desktop_purchases: { playerId: string; action: PurchasesActionInput };
  desktop_quit: Record<never, never>;
  desktop_quit_shown: Record<never, never>;
  desktop_referrals: { playerId: string; action: AuthReferralsAction };
  desktop_remix: { playerId: string; gameId: string };
  desktop_report_error: { envelope: string };
  desktop_reset_password: { email: string };
  desktop_saved_games: { playerId: string };
  desktop_set_theme: { theme?: string | null; background: string };
  desktop_settings: { playerId: string; action: AuthSettingsAction };
  desktop_sign_in: { provider: AuthSignInProvider };
  desktop_sign_out: Record<never, never>;
  desktop_sign_out_everywhere: Record<never, never>;
  desktop_sign_up: { email: string; password: string };
  desktop_social: { playerId: string; action: SocialActionInput };
  desktop_sparks: { playerId: string; action: SparksAction };
  desktop_stop_web_game: { playerId: string; gameId: string; windowId: string };
  desktop_store_events: { playerId?: string | null; events: Event[] };
  desktop_store_items: { cursor?: string | null; game?: string | null; playerId?: string | null };
  desktop_take_link: Record<never, never>;
  desktop_toggle_fullscreen: Record<never, never>;
  desktop_update: { action: NativeUpdateAction };
  desktop_web_game_window: { action: NativeWebGameWindowAction };
}

/** What each command answers when it succeeds. */
export interface CommandReplies {
  desktop_analytics: null;
  desktop_analytics_preference: AnalyticsPreference;
  desktop_artwork: string;
  desktop_assistant: AssistantReply;
  desktop_assistant_stop: null;
  desktop_assistant_turn: null;
  desktop_bundle_price: ItemsBundlePrice;
  desktop_cancel_sign_in: null;
  desktop_catalog: CatalogPage;
  desktop_checkout_browser: null;
  desktop_checkout_close: null;
  desktop_checkout_mount: null;
  desktop_checkout_state: View | null;
  desktop_connect: null;
  desktop_discovery: GamePageDiscovery;
  desktop_download: null;
  desktop_export_diagnostics: boolean;
  desktop_front_page: FrontPageFrontPage;
  desktop_game_checkout: GameCheckoutSnapshot;
  desktop_game_comments: Comments;
  desktop_game_detail: Detail;
  desktop_game_link: string;
  desktop_game_page: GamePageSnapshot;
  desktop_game_purchase: GameSalesSnapshot;
  desktop_game_updates: UpdateHistory;
  desktop_idea: IdeasSnapshot;
  desktop_idea_board: BoardReply;
  desktop_ideas: IdeasReply;
  desktop_install: null;
  desktop_item_purchase: ItemsSnapshot;
  desktop_manage_library: null;
  desktop_mod: ModsSnapshot;
  desktop_move_library: null;
  desktop_onboarding: AuthOnboardingSnapshot;
  desktop_open_diagnostics: null;
  desktop_open_website: null;
  desktop_owned_items: ItemsOwnedItems;
  desktop_passport: AuthPassportPage;
  desktop_passport_artwork: string;
  desktop_password_sign_in: null;
  desktop_play_web_game: null;
  desktop_preferences: LibraryPreferences;
  desktop_private_close: null;
  desktop_private_download: null;
  desktop_private_install: null;
  desktop_private_join: AuthPrivateVersionsSnapshot;
  desktop_purchase_message: null;
  desktop_purchases: PurchasesReply;
  desktop_quit: null;
  desktop_quit_shown: null;
  desktop_referrals: AuthReferralsSnapshot;
  desktop_remix: RemixGrant;
  desktop_report_error: null;
  desktop_reset_password: null;
  desktop_saved_games: GamePageSavedGames;
  desktop_set_theme: null;
  desktop_settings: AuthSettingsReply;
  desktop_sign_in: null;
  desktop_sign_out: null;
  desktop_sign_out_everywhere: null;
  desktop_sign_up: AuthAuthSignUp;
  desktop_social: AuthSocialReply;
  desktop_sparks: SparksSnapshot;
  desktop_stop_web_game: null;
  desktop_store_events: null;
  desktop_store_items: ItemPage;
  desktop_take_link: LinkLink | null;
  desktop_toggle_fullscreen: null;
  desktop_update: NativeUpdateAvailable | null;
  desktop_web_game_window: null;
}

/** What each event the program emits to the page carries. */
export interface Events {
  "desktop-checkout": View | null;
  "desktop-link": null;
  "desktop-quit-requested": null;
  "desktop-update": NativeUpdateAvailable | null;
}

/** What a command's channel argument hears, by command and argument key. */
export interface ChannelMessages {
  desktop_assistant_turn: { onEvent: TurnEvent };
  desktop_connect: { onStatus: Connection };
}

/** Every record `orlume-probe record` reads, by its C++ name. */
export interface RegisteredRecords {
  "protocol::Request": Request;
  "protocol::Command": Command;
  "protocol::command::Mod": CommandMod;
  "protocol::command::LibraryManage": LibraryManage;
  "protocol::command::Install": CommandInstall;
  "protocol::command::Download": Download;
  "protocol::command::PrivateVersionRedeem": PrivateVersionRedeem;
  "protocol::command::PrivateInstall": PrivateInstall;
  "protocol::command::PrivateDownload": PrivateDownload;
  "protocol::command::AuthBegin": AuthBegin;
  "protocol::command::AuthPassword": AuthPassword;
  "protocol::command::AuthSignUp": CommandAuthSignUp;
  "protocol::command::AuthResetPassword": AuthResetPassword;
  "protocol::command::AuthPasswordCancel": AuthPasswordCancel;
  "protocol::command::AuthCancel": AuthCancel;
  "protocol::command::Onboarding": CommandOnboarding;
  "protocol::command::Sparks": CommandSparks;
  "protocol::command::GamePurchase": CommandGamePurchase;
  "protocol::command::ItemPurchase": CommandItemPurchase;
  "protocol::command::BundlePrice": CommandBundlePrice;
  "protocol::command::OwnedItems": CommandOwnedItems;
  "protocol::command::Catalog": CommandCatalog;
  "protocol::command::Artwork": CommandArtwork;
  "protocol::command::GameDetail": CommandGameDetail;
  "protocol::command::Ideas": CommandIdeas;
  "protocol::command::GameComments": CommandGameComments;
  "protocol::command::GameUpdates": CommandGameUpdates;
  "protocol::command::StoreItems": CommandStoreItems;
  "protocol::command::Remix": CommandRemix;
  "protocol::command::WebGame": CommandWebGame;
  "protocol::command::GamePage": CommandGamePage;
  "protocol::command::Idea": CommandIdea;
  "protocol::command::IdeaBoard": CommandIdeaBoard;
  "protocol::command::SavedGames": CommandSavedGames;
  "protocol::command::Settings": CommandSettings;
  "protocol::command::FrontPage": CommandFrontPage;
  "protocol::command::StoreEvents": CommandStoreEvents;
  "protocol::command::Discovery": CommandDiscovery;
  "protocol::command::Referrals": CommandReferrals;
  "protocol::command::Passport": CommandPassport;
  "protocol::command::Purchases": CommandPurchases;
  "protocol::command::PassportArtwork": PassportArtwork;
  "protocol::command::Assistant": CommandAssistant;
  "protocol::command::AssistantTurn": AssistantTurn;
  "protocol::command::Social": CommandSocial;
  "protocol::command::GameCheckout": CommandGameCheckout;
  "protocol::Response": Response;
  "protocol::response::Mod": ResponseMod;
  "protocol::response::ModRejected": ModRejected;
  "protocol::response::PrivateVersion": PrivateVersion;
  "protocol::response::PrivateVersionRejected": PrivateVersionRejected;
  "protocol::response::GamePurchase": ResponseGamePurchase;
  "protocol::response::GamePurchaseRejected": GamePurchaseRejected;
  "protocol::response::ItemPurchase": ResponseItemPurchase;
  "protocol::response::ItemPurchaseRejected": ItemPurchaseRejected;
  "protocol::response::BundlePrice": ResponseBundlePrice;
  "protocol::response::OwnedItems": ResponseOwnedItems;
  "protocol::response::Sparks": ResponseSparks;
  "protocol::response::SparksRejected": SparksRejected;
  "protocol::response::Onboarding": ResponseOnboarding;
  "protocol::response::OnboardingRejected": OnboardingRejected;
  "protocol::response::Library": ResponseLibrary;
  "protocol::response::InstallRejected": InstallRejected;
  "protocol::response::Account": ResponseAccount;
  "protocol::response::AuthUrl": AuthUrl;
  "protocol::response::AuthPasswordReady": AuthPasswordReady;
  "protocol::response::AuthRejected": AuthRejected;
  "protocol::response::AuthSignUp": ResponseAuthSignUp;
  "protocol::response::AuthResetSent": AuthResetSent;
  "protocol::response::Catalog": ResponseCatalog;
  "protocol::response::Artwork": ResponseArtwork;
  "protocol::response::GameDetail": ResponseGameDetail;
  "protocol::response::Ideas": ResponseIdeas;
  "protocol::response::GameComments": ResponseGameComments;
  "protocol::response::GameUpdates": ResponseGameUpdates;
  "protocol::response::StoreItems": ResponseStoreItems;
  "protocol::response::Remix": ResponseRemix;
  "protocol::response::WebGame": ResponseWebGame;
  "protocol::response::GamePage": ResponseGamePage;
  "protocol::response::GamePageRejected": GamePageRejected;
  "protocol::response::Idea": ResponseIdea;
  "protocol::response::IdeaRejected": IdeaRejected;
  "protocol::response::IdeaBoard": ResponseIdeaBoard;
  "protocol::response::SavedGames": ResponseSavedGames;
  "protocol::response::Settings": ResponseSettings;
  "protocol::response::SettingsRejected": SettingsRejected;
  "protocol::response::FrontPage": ResponseFrontPage;
  "protocol::response::StoreEvents": ResponseStoreEvents;
  "protocol::response::Discovery": ResponseDiscovery;
  "protocol::response::Referrals": ResponseReferrals;
  "protocol::response::ReferralsRejected": ReferralsRejected;
  "protocol::response::Passport": ResponsePassport;
  "protocol::response::PassportRejected": PassportRejected;
  "protocol::response::Purchases": ResponsePurchases;
  "protocol::response::PurchasesRejected": PurchasesRejected;
  "protocol::response::Assistant": ResponseAssistant;
  "protocol::response::AssistantEvent": AssistantEvent;
  "protocol::response::AssistantRejected": AssistantRejected;
  "protocol::response::Ready": ResponseReady;
  "protocol::response::Stopping": Stopping;
  "protocol::response::Rejected": Rejected;
  "protocol::response::Social": ResponseSocial;
  "protocol::response::SocialReply": SocialReply;
  "protocol::response::SocialRejected": SocialRejected;
  "protocol::response::GameCheckout": ResponseGameCheckout;
  "protocol::response::GameCheckoutRejected": GameCheckoutRejected;
  "protocol::Problem": ProtocolProblem;
  "environment::PasswordReset": PasswordReset;
  "link::Link": LinkLink;
  "link::Page": LinkPage;
  "link::SettingsSection": SettingsSection;
  "auth::Account": AuthAccount;
  "auth::Player": AuthPlayer;
  "auth::Status": AuthStatus;
  "auth::Problem": AuthProblem;
  "auth::SignUp": AuthAuthSignUp;
  "auth::SignInProvider": AuthSignInProvider;
  "auth::Password": string;
  "auth::CaptchaToken": string;
  "auth::PasswordAttemptId": string;
  "auth::onboarding::Action": AuthOnboardingAction;
  "auth::onboarding::Snapshot": AuthOnboardingSnapshot;
  "auth::onboarding::Profile": AuthOnboardingProfile;
  "auth::onboarding::AgeBand": AuthOnboardingAgeBand;
  "auth::onboarding::Problem": AuthOnboardingProblem;
  "auth::settings::Action": AuthSettingsAction;
  "auth::settings::Reply": AuthSettingsReply;
  "auth::settings::Problem": AuthSettingsProblem;
  "auth::passport::Page": AuthPassportPage;
  "auth::passport::Item": AuthPassportItem;
  "auth::passport::Artwork": AuthPassportArtwork;
  "auth::passport::Problem": AuthPassportProblem;
  "auth::referrals::Action": AuthReferralsAction;
  "auth::referrals::Snapshot": AuthReferralsSnapshot;
  "auth::referrals::Stamp": AuthReferralsStamp;
  "auth::referrals::StampState": AuthReferralsStampState;
  "auth::referrals::Invitation": AuthReferralsInvitation;
  "auth::referrals::Problem": AuthReferralsProblem;
  "catalog::Game": CatalogGame;
  "catalog::DesktopArt": DesktopArt;
  "catalog::Art": Art;
  "catalog::Page": CatalogPage;
  "catalog::Shelf": Shelf;
  "catalog::Detail": Detail;
  "catalog::Credits": Credits;
  "catalog::Trailer": Trailer;
  "catalog::Rating": Rating;
  "catalog::Plays": Plays;
  "catalog::MoreFrom": MoreFrom;
  "catalog::Comments": Comments;
  "catalog::GameComment": GameComment;
  "catalog::CommentSort": CommentSort;
  "catalog::CommentsQuery": CommentsQuery;
  "catalog::UpdateHistory": UpdateHistory;
  "catalog::Update": Update;
  "auth::game_page::Action": GamePageAction;
  "auth::game_page::DiscoveryAction": DiscoveryAction;
  "auth::game_page::DiscoveryEvent": DiscoveryEvent;
  "auth::game_page::Snapshot": GamePageSnapshot;
  "auth::game_page::SavedGames": GamePageSavedGames;
  "auth::game_page::Discovery": GamePageDiscovery;
  "auth::game_page::Problem": GamePageProblem;
  "auth::front_page::FrontPage": FrontPageFrontPage;
  "auth::front_page::Row": Row;
  "auth::store_events::Event": Event;
  "auth::store_events::Action": StoreEventsAction;
  "auth::store_events::Surface": Surface;
  "auth::social::Problem": SocialProblem;
  "auth::social::Availability": Availability;
  "auth::social::Action": SocialAction;
  "auth::social::Reply": AuthSocialReply;
  "auth::social::Snapshot": SocialSnapshot;
  "auth::social::friends::Player": FriendsPlayer;
  "auth::social::friends::FriendCode": FriendsFriendCode;
  "auth::social::friends::PresenceSettings": PresenceSettings;
  "auth::social::friends::PresenceState": PresenceState;
  "auth::social::friends::Presence": Presence;
  "auth::social::friends::Friend": Friend;
  "auth::social::friends::Direction": Direction;
  "auth::social::friends::FriendRequest": FriendsFriendRequest;
  "auth::social::friends::BlockedPlayer": BlockedPlayer;
  "auth::social::friends::Answer": Answer;
  "auth::social::messages::DirectMessage": MessagesDirectMessage;
  "auth::social::messages::Conversation": MessagesConversation;
  "auth::social::messages::Outgoing": Outgoing;
  "auth::social::messages::Failure": Failure;
  "auth::social::parties::Party": PartiesParty;
  "auth::social::parties::PartyMember": PartyMember;
  "auth::social::parties::Activity": Activity;
  "auth::social::parties::Invitation": PartiesInvitation;
  "auth::social::parties::InvitedGame": InvitedGame;
  "auth::social::parties::ChannelMessage": ChannelMessage;
  "auth::social::parties::InviteFailure": InviteFailure;
  "auth::social::parties::PartyRef": PartyRef;
  "auth::social::inbox::Notice": Notice;
  "auth::social::inbox::Subject": Subject;
  "auth::social::inbox::ReportTarget": ReportTarget;
  "auth::social::inbox::ReportKind": ReportKind;
  "auth::social::rivals::Rival": Rival;
  "auth::social::rivals::RivalGame": RivalGame;
  "auth::social::rivals::Comparison": RivalsComparison;
  "auth::social::rivals::ComparedGame": ComparedGame;
  "auth::social::rivals::Played": Played;
  "auth::social::rivals::Ranking": Ranking;
  "auth::social::rivals::RankingPlace": RankingPlace;
  "auth::social::rivals::Stamps": Stamps;
  "auth::social::consent::ConsentPresentation": ConsentPresentation;
  "auth::social::consent::PermissionCopy": PermissionCopy;
  "auth::social::consent::ConsentDecision": ConsentDecision;
  "auth::social::consent::GameMicrophone": ConsentGameMicrophone;
  "auth::social::presentation::PartyPresentation": PartyPresentation;
  "auth::social::presentation::PartySheet": PartySheet;
  "auth::social::navigation::Navigation": Navigation;
  "library::Snapshot": LibrarySnapshot;
  "library::Item": LibraryItem;
  "library::Status": LibraryStatus;
  "library::LaunchStatus": LibraryLaunchStatus;
  "library::Waiting": LibraryWaiting;
  "library::Space": LibrarySpace;
  "library::UpdateRecord": LibraryUpdateRecord;
  "library::UpdateTrigger": LibraryUpdateTrigger;
  "library::Action": LibraryAction;
  "library::UpdateMode": LibraryUpdateMode;
  "library::manage::Management": LibraryManageManagement;
  "library::manage::Preferences": LibraryManagePreferences;
  "library::manage::Storage": LibraryManageStorage;
  "acquisition::Problem": AcquisitionProblem;
  "acquisition::Crash": AcquisitionCrash;
  "acquisition::Target": AcquisitionTarget;
  "auth::web_game::Launch": AuthWebGameLaunch;
  "auth::private_versions::Target": AuthPrivateVersionsTarget;
  "auth::private_versions::Version": AuthPrivateVersionsVersion;
  "auth::private_versions::Snapshot": AuthPrivateVersionsSnapshot;
  "auth::private_versions::Problem": AuthPrivateVersionsProblem;
  "checkout::CheckoutQuote": CheckoutQuote;
  "checkout::QuotedCheckoutLine": QuotedCheckoutLine;
  "checkout::CheckoutState": CheckoutState;
  "checkout::CheckoutHttpReceipt": CheckoutHttpReceipt;
  "checkout::CheckoutReceiptItem": CheckoutReceiptItem;
  "game_purchase::Price": Price;
  "game_purchase::Purchase": GamePurchasePurchase;
  "game_purchase::Status": GamePurchaseStatus;
  "sparks_shop::Pack": Pack;
  "sparks_shop::Order": Checkout;
  "sparks_shop::Catalog": SparksShopCatalog;
  "sparks_shop::Balance": Balance;
  "sparks_shop::Checkout": Pack & Checkout;
  "sparks_shop::Status": SparksShopStatus;
  "sparks_shop::Fulfillment": Fulfillment;
  "sparks_shop::Receipt": SparksShopReceipt;
  "auth::game_sales::Action": GameSalesAction;
  "auth::game_sales::Snapshot": GameSalesSnapshot;
  "auth::game_sales::Problem": GameSalesProblem;
  "auth::sparks::Action": SparksAction;
  "auth::sparks::Snapshot": SparksSnapshot;
  "auth::sparks::Problem": SparksProblem;
  "auth::game_checkout::Snapshot": GameCheckoutSnapshot;
  "auth::game_checkout::Prompt": Prompt;
  "auth::game_checkout::Line": Line;
  "auth::game_checkout::Action": GameCheckoutAction;
  "auth::game_checkout::Problem": GameCheckoutProblem;
  "catalog::StoreItem": StoreItem;
  "catalog::StoreBundle": StoreBundle;
  "catalog::BundleContent": BundleContent;
  "catalog::ItemPage": ItemPage;
  "auth::items::BundlePrice": ItemsBundlePrice;
  "auth::items::OwnedItems": ItemsOwnedItems;
  "auth::items::Action": ItemsAction;
  "auth::items::Snapshot": ItemsSnapshot;
  "auth::items::QuotedBundle": QuotedBundle;
  "auth::items::Saved": Saved;
  "auth::items::BundleSelection": BundleSelection;
  "auth::items::Problem": ItemsProblem;
  "auth::purchases::Action": PurchasesAction;
  "auth::purchases::Reply": PurchasesReply;
  "auth::purchases::Page": PurchasesPage;
  "auth::purchases::Receipt": PurchasesReceipt;
  "auth::purchases::Purchase": PurchasesPurchase;
  "auth::purchases::PurchaseItem": PurchaseItem;
  "auth::purchases::PurchaseBundle": PurchaseBundle;
  "auth::purchases::RefundStatus": RefundStatus;
  "auth::purchases::Refund": Refund;
  "auth::purchases::Problem": PurchasesProblem;
  "catalog::IdeasQuery": IdeasQuery;
  "catalog::IdeasReply": IdeasReply;
  "catalog::Idea": CatalogIdea;
  "catalog::IdeaComment": IdeaComment;
  "catalog::IdeaClaim": IdeaClaim;
  "catalog::IdeaStatus": IdeaStatus;
  "catalog::IdeaSort": IdeaSort;
  "auth::ideas::Action": IdeasAction;
  "auth::ideas::Snapshot": IdeasSnapshot;
  "auth::ideas::Viewer": Viewer;
  "auth::ideas::OwnClaim": OwnClaim;
  "auth::ideas::MineItem": MineItem;
  "auth::ideas::MineList": MineList;
  "auth::ideas::BoardAction": BoardAction;
  "auth::ideas::BoardReply": BoardReply;
  "auth::ideas::Problem": IdeasProblem;
  "mods::Action": ModsAction;
  "mods::platform::SteamGame": ModsPlatformSteamGame;
  "mods::Phase": ModsPhase;
  "mods::Snapshot": ModsSnapshot;
  "mods::RemixGrant": RemixGrant;
  "mods::RemixSource": RemixSource;
  "mods::RemixArchive": RemixArchive;
  "auth::assistant::Action": AssistantAction;
  "auth::assistant::Reply": AssistantReply;
  "auth::assistant::Problem": AssistantProblem;
  "auth::assistant::TurnRequest": TurnRequest;
  "auth::assistant::TurnContext": TurnContext;
  "auth::assistant::Thread": AssistantThread;
  "auth::assistant::Turn": Turn;
  "auth::assistant::TurnReply": TurnReply;
  "auth::assistant::Block": AssistantBlock;
  "auth::assistant::GamePick": GamePick;
  "auth::assistant::ItemPick": ItemPick;
  "auth::assistant::Outcome": Outcome;
  "auth::assistant::ToolStatus": ToolStatus;
  "auth::assistant::TurnEvent": TurnEvent;
}
