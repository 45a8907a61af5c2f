#pragma once
// The clustering window: the analyses grouped on the parameters of liste-cochée-CHD.dls (ticked in
// its check list), optionally centred and reduced, merged into a tree cut at a share of the last
// merge distance; the dendrogram and the group chart (one recorded picture for the screen, the
// clipboard and the files), the history of the runs, and the groups written into "Groupe". A
// random mode draws a new data set at each click, for teaching; its groups never reach the table.

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "diagrams/recorded_picture.h"
#include "statistics/clustering_run.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace quelvane {

class CatalogueTexts;
class Clipboard;
class ExportPanel;
class MainWindow;

class ClusteringWindow : public QWidget {
    Q_OBJECT
public:
    // `groups_assigned` runs after the groups were written into the table.
    ClusteringWindow(MainWindow& window, ExportPanel& export_panel, Clipboard& clipboard,
                     std::function<void()> groups_assigned);
    ~ClusteringWindow() override;

    // Opened from the main window: the parameters and the table's data are read again and the
    // clustering runs.
    void open();
    void apply_catalogue();

    void calculate();
    void assign_to_table();
    void choose_parameters();
    void run_random();
    void save_image();
    void copy_image();
    void copy_text();

    // What the window shows, for the tests.
    const std::optional<ClusteringRun>& result() const { return run_; }
    const RecordedPicture& picture() const { return picture_; }
    QListWidget* parameter_list() const { return parameters_; }
    QLineEdit* threshold_box() const { return threshold_; }
    QCheckBox* normalisation_box() const { return normalise_; }
    QPushButton* button(int caption) const;
    QString history() const;
    QString group_count_text() const;
    QString real_threshold_text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load_parameters();
    void parameter_ticked(QListWidgetItem* item);
    std::vector<int> ticked_columns() const;
    bool enough_parameters(int count) const;
    void add_history(const std::string& line);
    std::string state_line() const;
    void set_random_mode(bool random);
    void show_result(const std::vector<std::string>& headings, int samples);
    void tell(const std::string& text) const;
    // "Fermer" and Escape: back to the table after the question.
    void close_after_question();
    std::string text(int message) const;

    MainWindow& window_;
    ExportPanel& export_panel_;
    Clipboard& clipboard_;
    std::function<void()> groups_assigned_;
    std::unique_ptr<CatalogueTexts> texts_;
    std::mt19937 random_;
    bool random_mode_ = false;
    int run_number_ = 1;
    std::vector<int> columns_;  // table columns of the check list's items, in order
    std::optional<ClusteringRun> run_;
    RecordedPicture picture_;

    QLineEdit* threshold_ = nullptr;
    QLineEdit* samples_ = nullptr;
    QLineEdit* random_parameters_ = nullptr;
    QWidget* random_sizes_ = nullptr;
    QCheckBox* normalise_ = nullptr;
    QListWidget* parameters_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
    QLabel* image_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* sample_count_ = nullptr;
    QLabel* distances_ = nullptr;
    QLabel* real_threshold_ = nullptr;
    QLabel* groups_ = nullptr;
    QPushButton* assign_ = nullptr;
    QPushButton* choose_ = nullptr;
};

}  // namespace quelvane
