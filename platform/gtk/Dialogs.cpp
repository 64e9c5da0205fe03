// The modal dialogs on GTK 3. They run from inside the update with gtk_dialog_run, so
// the main loop stands still while one is open; GLFW's own events wait meanwhile.
#include "platform/Dialogs.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/Files.h"
#include "platform/Window.h"

namespace {

// GTK starts at the first dialog. The C locale stays as the program set it: gtk_init
// would otherwise change LC_NUMERIC for the whole process.
bool GtkReady() {
  static int state = 0;  // 0 not tried, 1 ready, -1 failed
  if (state == 0) {
    gtk_disable_setlocale();
    state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
    if (state < 0) std::fputs("dialogs: GTK could not be initialised\n", stderr);
  }
  return state > 0;
}

// With no window manager a new window does not get the keyboard; take it when shown.
gboolean FocusWhenMapped(GtkWidget* widget, GdkEvent* /*event*/, gpointer /*data*/) {
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window != nullptr) gdk_window_focus(window, GDK_CURRENT_TIME);
  return FALSE;
}

// The chooser's natural size can exceed the screen; keep it inside the monitor.
gboolean FitAndFocusWhenMapped(GtkWidget* widget, GdkEvent* event, gpointer data) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* window = gtk_widget_get_window(widget);
  GdkMonitor* monitor = window != nullptr ? gdk_display_get_monitor_at_window(display, window) : nullptr;
  if (monitor == nullptr) monitor = gdk_display_get_primary_monitor(display);
  if (monitor != nullptr) {
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    const int fitWidth = std::min(width, area.width * 9 / 10);
    const int fitHeight = std::min(height, area.height * 9 / 10);
    if (fitWidth != width || fitHeight != height) {
      gtk_window_resize(GTK_WINDOW(widget), fitWidth, fitHeight);
      gtk_window_move(GTK_WINDOW(widget), area.x + (area.width - fitWidth) / 2, area.y + (area.height - fitHeight) / 2);
    }
  }
  return FocusWhenMapped(widget, event, data);
}

// Runs the dialog modally, then lets it vanish from the screen and hands the keyboard
// back to the main window.
gint RunModal(GtkWidget* dialog, GCallback onMap) {
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_widget_add_events(dialog, GDK_STRUCTURE_MASK);
  g_signal_connect(dialog, "map-event", onMap, nullptr);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  return gtk_dialog_run(GTK_DIALOG(dialog));
}

void CloseModal(GtkWidget* dialog) {
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
  FocusMainWindow();
}

// "Description:ext" entries, several separated by ";", several extensions by ",".
void AddFilters(GtkFileChooser* chooser, const std::string& filters) {
  size_t start = 0;
  while (start < filters.size()) {
    size_t end = filters.find(';', start);
    if (end == std::string::npos) end = filters.size();
    const std::string entry = filters.substr(start, end - start);
    start = end + 1;
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, entry.substr(0, colon).c_str());
    const std::string extensions = entry.substr(colon + 1);
    size_t e = 0;
    while (e <= extensions.size()) {
      size_t comma = extensions.find(',', e);
      if (comma == std::string::npos) comma = extensions.size();
      const std::string ext = extensions.substr(e, comma - e);
      if (!ext.empty()) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
      e = comma + 1;
    }
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// "data/..." is the data folder beside the program; other relative paths lie beside
// the program too.
std::string StartFolder(const Text& startPath) {
  std::string p = startPath.ToUtf8();
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.compare(0, 5, "data/") == 0) return DataFolder() + "/" + p.substr(5);
  if (p == "data") return DataFolder();
  if (!p.empty() && p[0] == '/') return p;
  const std::string& data = DataFolder();
  const size_t slash = data.rfind('/');
  return (slash == std::string::npos ? std::string(".") : data.substr(0, slash)) + "/" + p;
}

}  // namespace

Text ChooseFile(const Text& title, const Text& filter, bool forSaving, const Text& startPath) {
  if (!GtkReady()) return Text();
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.ToUtf8().c_str(), nullptr, forSaving ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      "_Cancel", GTK_RESPONSE_CANCEL, forSaving ? "_Save" : "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  AddFilters(chooser, filter.ToUtf8());
  gtk_file_chooser_set_current_folder(chooser, StartFolder(startPath).c_str());

  std::string chosen;
  if (RunModal(dialog, G_CALLBACK(FitAndFocusWhenMapped)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name != nullptr) chosen = name;
    g_free(name);
  }
  CloseModal(dialog);
  // A typed path comes back whether or not the file is there.
  if (!forSaving && !chosen.empty() && !g_file_test(chosen.c_str(), G_FILE_TEST_IS_REGULAR)) chosen.clear();
  std::replace(chosen.begin(), chosen.end(), '/', '\\');
  return TextFromUtf8(chosen);
}

bool AskOkCancel(const Text& title, const Text& text, bool serious) {
  if (!GtkReady()) return false;
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, serious ? GTK_MESSAGE_WARNING : GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK_CANCEL, "%s", text.ToUtf8().c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.ToUtf8().c_str());
  // GTK 3 message boxes no longer draw their type's icon; put it beside the text.
  GtkWidget* textArea = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(textArea);
  if (GTK_IS_BOX(row)) {
    GtkWidget* icon = gtk_image_new_from_icon_name(serious ? "dialog-warning" : "dialog-information",
                                                   GTK_ICON_SIZE_DIALOG);
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(row), icon, 0);
    gtk_widget_show(icon);
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  const bool ok = RunModal(dialog, G_CALLBACK(FocusWhenMapped)) == GTK_RESPONSE_OK;
  CloseModal(dialog);
  return ok;
}
