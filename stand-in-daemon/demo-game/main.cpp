// orlume-demo-game: what a library game of the demo runs as. A window titled with the game's name;
// closing it ends the run, which the stand-in daemon reports with its play time. The B key asks the
// stand-in for an in-game purchase: one "buy" line on the game's output, which the stand-in reads.
// F11 puts it in and out of full screen, as games do.
//
//   orlume-demo-game --title "Lantern Circuit"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string title_from(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--title") == 0) return argv[i + 1];
  }
  return "Orlume demo game";
}

gboolean window_state_changed(GtkWidget*, GdkEventWindowState* event, gpointer full_screen) {
  *static_cast<bool*>(full_screen) = (event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  return FALSE;
}

gboolean key_pressed(GtkWidget* window, GdkEventKey* event, gpointer full_screen) {
  if (event->keyval == GDK_KEY_F11) {
    if (*static_cast<bool*>(full_screen))
      gtk_window_unfullscreen(GTK_WINDOW(window));
    else
      gtk_window_fullscreen(GTK_WINDOW(window));
    return TRUE;
  }
  if (event->keyval != GDK_KEY_b && event->keyval != GDK_KEY_B) return FALSE;
  std::fputs("buy\n", stdout);
  std::fflush(stdout);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string title = title_from(argc, argv);
  // Our own option is not GTK's.
  int gtk_argc = 1;
  gtk_init(&gtk_argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), 480, 270);
  GtkWidget* text = gtk_label_new(nullptr);
  const std::string words = title +
                            "\n\nA demo game of the Orlume stand-in. Press B to buy lamp oil, F11 for full "
                            "screen; close this window to stop playing.";
  gtk_label_set_text(GTK_LABEL(text), words.c_str());
  gtk_label_set_justify(GTK_LABEL(text), GTK_JUSTIFY_CENTER);
  gtk_container_add(GTK_CONTAINER(window), text);
  bool full_screen = false;
  g_signal_connect(window, "window-state-event", G_CALLBACK(window_state_changed), &full_screen);
  g_signal_connect(window, "key-press-event", G_CALLBACK(key_pressed), &full_screen);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
