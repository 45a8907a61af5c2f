#include "chemistry/calculation_pass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "chemistry/activity_models.h"
#include "chemistry/carbonate_system.h"
#include "chemistry/conductivity.h"
#include "chemistry/constants_table.h"
#include "chemistry/h3o_options.h"
#include "chemistry/isotopes.h"
#include "chemistry/number_patterns.h"
#include "chemistry/pass_columns.h"
#include "chemistry/precipitation_correction.h"
#include "chemistry/ratios_and_hints.h"
#include "chemistry/row_state.h"
#include "chemistry/saturation_indices.h"
#include "chemistry/silica_species.h"
#include "chemistry/species_table.h"
#include "workspace/analysis_table.h"
#include "workspace/cell_text.h"
#include "workspace/cell_text_append.h"
#include "workspace/message_catalogue.h"
#include "workspace/number_errors.h"
#include "workspace/ports.h"

namespace quelvane {

namespace {

constexpr double reference_tk = 298.15;
constexpr double absolute_zero_c = -273.15;
// More free H3O+ or OH- than this (mol/L) is no water: the H3O+/OH- rounds have run away.
constexpr double runaway_molarity = 10;
// A value written from H3O+ settles in a few repetitions of the rounds (about two digits each for
// aluminium at pH 4); this bounds them should it ever not.
constexpr int max_settling_rounds = 40;

// Catalogue numbers of the texts the pass builds: "la ligne n°" r " contient un pH erroné de" pH,
// the same for the temperature, and " étendue =" before a range (the catalogue trims the blank
// that ends a message, so the code puts it back).
constexpr int row_number = 1407;
constexpr int wrong_ph = 1408;
constexpr int wrong_temperature = 1409;
constexpr int range_label = 1410;

bool blank_or_separator(std::string_view text) {
    text = trim(text);
    return text.empty() || text == "," || text == ".";
}

// Running sum, minimum and maximum of a percentage over the pass.
struct Statistic {
    double sum = 0, min = 300000, max = -300000;
    int count = 0;
    void add(double value) {
        sum += value;
        min = std::min(min, value);
        max = std::max(max, value);
        ++count;
    }
    double mean() const { return count ? sum / count : 0; }
    double range() const { return count ? max - min : 0; }
};

// The "(5, 5)" text of the derived fields of ion cells; zeros are frequent (absent ions).
void append_5_5(std::string& out, double value) {
    static const std::string zero = fixed_text(5, 5, 0.0);
    if (value == 0) out += zero;
    else append_fixed_text(out, 5, 5, value);
}

// An ion cell: its first field padded so that the fields line up, then meq/L (mmol/L for a neutral
// species), γ and the activity in mmol/L. The layout depends on the value alone, whether the cell
// held fields before or only the value as typed: a second pass writes the same text.
void write_ion_cell_text(std::string& out, std::string_view cell, double meq, std::string_view gamma_text,
                         double activity) {
    const auto first = first_field(cell);
    out.clear();
    // The decimal separator of the value at character 4 (1-based): two blanks per missing place.
    auto separator = first.find_first_of(".,");
    const int position = static_cast<int>(separator == std::string_view::npos ? first.size() : separator) + 1;
    if (position < 4) out.append(static_cast<std::size_t>(2 * (4 - position)), ' ');
    out.append(first);
    if (out.size() < 10) out.append(2 * (10 - out.size()), ' ');
    out += " | ";
    append_5_5(out, meq);
    out += "  | ";
    out += gamma_text;
    out += "  | ";
    append_5_5(out, activity);
}

class CalculationPass {
public:
    CalculationPass(AnalysisTable& table, const SpeciesTable& species, const ConstantsTable& constants,
                    const CalculationOptions& options, const CalculationPorts& ports)
        : table_(table), species_(species), constants_(constants), options_(options), ports_(ports),
          columns_(locate_pass_columns(table, species, options.tds_sans_sio2)),
          random_(options.precipitation.seed), reference_terms_(debye_huckel_terms(reference_tk)) {
        for (std::size_t k = 0; k < pass_constants.size(); ++k)
            constant_rows_[k] = constants_.row_of(pass_constants[k].code);
        for (int index = 1; index <= species_count; ++index) {
            const auto& record = species_.record(index);
            properties_[index] = {species_.molar_mass(index), record.charge, record.conductivity, record.size_nm,
                                  record.coef_b};
        }
        tc_ = to_number(options.tc_text);
        raw_.resize(columns_.read_block.size());
        factor_mmol_.resize(columns_.factor_block.size());
    }

    CalculationSummary run();

private:
    enum class RowOutcome { computed, skipped, end_of_pass };

    std::string message(int n) const { return ports_.messages ? ports_.messages->message(n) : std::string(); }
    void show_progress(const std::string& line) const {
        if (ports_.progress) ports_.progress->show(line);
    }
    bool abort_requested() const { return ports_.progress && ports_.progress->abort_requested(); }
    void tell(const std::string& text) const {
        if (ports_.dialogs) ports_.dialogs->show_message(text);
    }

    RowOutcome compute_row(int r);
    void load_constants(double tk);
    void read_raw_ions(int r);
    bool read_ions(double h3o_mgl, double oh_mgl);
    void activities(const DebyeHuckelTerms& terms, bool at_25);
    bool h3o_oh(double& h3o_mgl, double& oh_mgl);
    const std::string& gamma_text(double gamma);
    void write_ion_cells(int r);
    void write_balance(int r);
    void write_conductivity(const RowContext& row);
    void clear_row(int r);
    void concentration_factor();
    void fill_summary(CalculationSummary& summary) const;

    AnalysisTable& table_;
    const SpeciesTable& species_;
    const ConstantsTable& constants_;
    const CalculationOptions& options_;
    const CalculationPorts& ports_;
    PassColumns columns_;
    RowState state_;
    NormalSource random_;
    // The 25 °C rounds of every row share these.
    const DebyeHuckelTerms reference_terms_;
    std::array<int, pass_constants.size()> constant_rows_{};
    // The species records read once per pass (the table cannot change during it).
    struct Properties {
        double molar_mass = 0;
        int charge = 0;
        double conductivity = 0, size = 0, coef_b = 0;
    };
    std::array<Properties, species_count + 1> properties_{};
    std::array<std::pair<double, RowConstants>, 16> recent_constants_{};  // (Tk, log K); Tk 0 is unused
    std::size_t next_recent_ = 0;
    double tc_ = 25;
    std::vector<double> raw_;                       // first values of read_block, this row
    std::vector<std::vector<double>> factor_mmol_;  // mmol/L per factor_block column and row
    // The γ texts of the row being written, and the text of one ion cell: kept from row to row so
    // that building the ion cells allocates nothing.
    std::vector<std::pair<double, std::string>> gamma_texts_;
    std::size_t gamma_text_count_ = 0;
    std::string ion_cell_;
    std::string text_;  // the other cells of several fields, built the same way
    Statistic balance_, deviation_;
    bool minor_ca_reported_ = false;
    std::vector<std::string> status_lines_;
};

void CalculationPass::load_constants(double tk) {
    // Analyses of one campaign share a few temperatures: keep the constants of the last ones.
    for (const auto& [known_tk, known] : recent_constants_) {
        if (known_tk == tk) {
            state_.log_k = known;
            return;
        }
    }
    std::array<double, 10> values{};
    for (int k = 0; k < 10; ++k) values[k] = constant_rows_[k] > 0 ? constants_.calcul_log_K(constant_rows_[k], tk) : 0;
    state_.log_k = {values[0], values[1], values[2], values[3], values[4],
                    values[5], values[6], values[7], values[8], values[9]};
    recent_constants_[next_recent_] = {tk, state_.log_k};
    next_recent_ = (next_recent_ + 1) % recent_constants_.size();
}

void CalculationPass::read_raw_ions(int r) {
    const bool factors = options_.exclusive == ExclusiveOption::correction_factors;
    for (std::size_t i = 0; i < columns_.read_block.size(); ++i) {
        const int column = columns_.read_block[i].column;
        double v = std::max(0.0, to_number(table_.cell(column, r)));
        if (factors) {
            const auto found = options_.correction_factors.find(trim_blanks(table_.cell(column, 0)));
            if (found != options_.correction_factors.end()) v *= found->second;
        }
        raw_[i] = v;
    }
}

// The sums of one reading of the ions; H3O+ and OH- take the values of this round. Returns false
// when the ionic strength is negative (only negative correction factors make it so).
bool CalculationPass::read_ions(double h3o_mgl, double oh_mgl) {
    state_.clear_sums();
    for (std::size_t i = 0; i < columns_.read_block.size(); ++i) {
        const int index = columns_.read_block[i].species;
        double v = raw_[i];
        if (index == sp_H3O) v = h3o_mgl;
        else if (index == sp_OH) v = oh_mgl;
        const double mass = properties_[index].molar_mass;
        const int z = properties_[index].charge;
        auto& entry = state_[index];
        entry.mgl = v;
        entry.mmol = mass != 0 ? v / mass : 0;
        entry.meq = std::abs(z) * entry.mmol;
        state_.mass += v;
        state_.ionic_strength += entry.mmol / 1000 * z * z / 2;
        if (z > 0) state_.cations += entry.meq;
        else if (z < 0) state_.anions += entry.meq;
    }
    if (state_.ionic_strength < 0) return false;
    state_.sqrt_i = std::sqrt(state_.ionic_strength);
    return true;
}

// Activity coefficients and activities with the terms of one temperature; at 25 °C also the
// conductivity sum. The 25 °C rounds only feed the conductivity and the γ of H3O+ and OH-, so absent
// ions are skipped there; at the sample temperature every γ is shown, and ions of the same charge,
// size and coefficient share one.
void CalculationPass::activities(const DebyeHuckelTerms& terms, bool at_25) {
    if (at_25) state_.conductivity_sum = 0;
    struct Known {
        int z;
        double size, coef_b, log_gamma, gamma;
    };
    std::array<Known, species_count> known;
    std::size_t known_count = 0;
    for (const auto& ion : columns_.activity_block) {
        auto& entry = state_[ion.species];
        if (at_25 && entry.mmol == 0 && ion.species != sp_H3O && ion.species != sp_OH) {
            entry.activity = 0;
            continue;
        }
        const auto& record = properties_[ion.species];
        const Known* same = nullptr;
        for (std::size_t k = 0; k < known_count && !same; ++k) {
            const auto& candidate = known[k];
            if (candidate.z == record.charge && candidate.size == record.size && candidate.coef_b == record.coef_b)
                same = &candidate;
        }
        if (same) {
            entry.log_gamma = same->log_gamma;
            entry.gamma = same->gamma;
        } else {
            entry.log_gamma = log_gamma(options_.model, terms, record.charge, record.size, record.coef_b,
                                        state_.ionic_strength, state_.sqrt_i);
            entry.gamma = std::pow(10.0, entry.log_gamma);
            known[known_count++] = {record.charge, record.size, record.coef_b, entry.log_gamma, entry.gamma};
        }
        entry.activity = entry.gamma * entry.mmol;
        if (at_25) state_.conductivity_sum += std::abs(record.charge) * entry.activity * record.conductivity * 1.109;
    }
}

// H3O+ and OH- (mg/L) from the pH and their current activity coefficients. Returns false when the
// arithmetic has run away (an absurd pH).
bool CalculationPass::h3o_oh(double& h3o_mgl, double& oh_mgl) {
    const double gamma_h = state_[sp_H3O].gamma, gamma_oh = state_[sp_OH].gamma;
    double h = 1e-7, oh = 1e-7;
    if (state_.ph > 0 && gamma_h > 0 && gamma_oh > 0) {
        h = std::pow(10.0, -state_.ph) / gamma_h;
        oh = std::pow(10.0, -(14 - state_.ph)) / gamma_oh;
    }
    if (!std::isfinite(h) || !std::isfinite(oh) || h > runaway_molarity || oh > runaway_molarity) return false;
    h3o_mgl = h * species_.molar_mass(sp_H3O) * 1000;
    oh_mgl = oh * species_.molar_mass(sp_OH) * 1000;
    return true;
}

// Species with the same charge, size and coefficient share γ: each γ is formatted once per row.
const std::string& CalculationPass::gamma_text(double gamma) {
    for (std::size_t k = 0; k < gamma_text_count_; ++k) {
        if (gamma_texts_[k].first == gamma) return gamma_texts_[k].second;
    }
    if (gamma_text_count_ == gamma_texts_.size()) gamma_texts_.emplace_back();
    auto& [known, text] = gamma_texts_[gamma_text_count_++];
    known = gamma;
    text.clear();
    append_5_5(text, gamma);
    return text;
}

void CalculationPass::write_ion_cells(int r) {
    gamma_text_count_ = 0;
    for (const auto& ion : columns_.activity_block) {
        const auto& entry = state_[ion.species];
        write_ion_cell_text(ion_cell_, table_.cell(ion.column, r), entry.meq, gamma_text(entry.gamma), entry.activity);
        table_.set_cell(ion.column, r, ion_cell_);
    }
}

void CalculationPass::write_balance(int r) {
    const double total = state_.cations + state_.anions;
    state_.has_balance = total != 0;
    state_.balance = 0;
    if (!state_.has_balance) return;
    const double bal = (state_.cations - state_.anions) / total * 100;
    state_.balance = bal;
    balance_.add(bal);
    std::string balance_text = bal > -0.5 ? "" : " ";
    balance_text += signed_percent_text(bal);
    table_.set_cell(columns_.balance, r, std::move(balance_text));
    text_.clear();
    append_fixed_text(text_, 5, 0, state_.mass);
    text_ += "      | ";
    append_fixed_text(text_, 4, 0, state_.mass - 31 * state_[sp_HCO3].meq);
    table_.set_cell(columns_.tds, r, text_);
    table_.set_cell(columns_.cations, r, fixed_text(5, 5, state_.cations));
    table_.set_cell(columns_.anions, r, fixed_text(5, 5, state_.anions));
}

void CalculationPass::write_conductivity(const RowContext& row) {
    const double s = calculated_conductivity(state_.conductivity_sum, tc_);
    state_.calculated_conductivity = s;
    if (columns_.ccalc < 0) return;
    const std::string_view measured = row.cell(columns_.c25);
    if (!blank_or_separator(measured)) {
        const double cm = to_number(measured);
        state_.has_measured = true;
        state_.measured_conductivity = cm;
        const double deviation = s + cm == 0 ? 100 : (s - cm) * 100 / (s + cm);
        row.put(columns_.ccalc, conductivity_text(s));
        row.put(columns_.ccdev, signed_percent_text(deviation));
        if (std::isfinite(deviation)) deviation_.add(deviation);
        row.put(columns_.refaire, quality_hint(row, state_.balance, deviation));
    } else {
        row.put(columns_.ccalc, s > 0 ? conductivity_text(s) : std::string());
    }
}

// A row whose arithmetic cannot be carried out keeps its values and loses every derived text.
void CalculationPass::clear_row(int r) {
    for (int column : columns_.derived()) table_.set_cell(column, r, {});
    auto keep_first_field = [&](int column) {
        if (column >= 0) table_.set_cell(column, r, field(std::string(table_.cell(column, r)) + " ", 1));
    };
    for (const auto& ion : columns_.activity_block) keep_first_field(ion.column);
    keep_first_field(columns_.sio2);
    keep_first_field(columns_.eh);
}

CalculationPass::RowOutcome CalculationPass::compute_row(int r) {
    state_[sp_H3O].gamma = 1;
    state_[sp_OH].gamma = 1;
    state_.has_measured = false;
    state_.measured_conductivity = 0;
    state_.calculated_conductivity = 0;
    state_.clear_carbonate();

    const std::string_view t_text = table_.cell(columns_.t, r);
    state_.t = trim(t_text).empty() ? tc_ : to_number(t_text);
    const std::string_view ph_text = table_.cell(columns_.ph, r);
    state_.ph = blank_or_separator(ph_text) ? 7 : to_number(ph_text);
    const bool bad_ph = state_.ph < 0 || state_.ph > 14 || (!blank_or_separator(ph_text) && !is_number(ph_text));
    // Built only when told: nearly every row has a sound pH.
    const auto ph_message = [&] { return message(row_number) + " " + std::to_string(r) + message(wrong_ph) + " " + std::string(ph_text); };
    if (bad_ph && options_.report_ph_errors) tell(ph_message());

    if (!(state_.t > absolute_zero_c) || !std::isfinite(state_.t)) {
        tell(message(row_number) + " " + std::to_string(r) + message(wrong_temperature) + " " +
             (trim(t_text).empty() ? options_.tc_text : std::string(t_text)));
        clear_row(r);
        return RowOutcome::skipped;
    }
    state_.tk = state_.t + 273.15;
    load_constants(state_.tk);

    const RowContext row{table_, species_, options_, columns_, state_, r};
    write_silica_species(row);
    read_raw_ions(r);

    double h3o = 0, oh = 0;
    if (options_.sans_h) {
        table_.set_cell(columns_.h3o, r, "0");
        table_.set_cell(columns_.oh, r, "0");
        if (write_values_from_h3o(row, 0)) read_raw_ions(r);
        if (!read_ions(0, 0)) return RowOutcome::end_of_pass;
        activities(reference_terms_, true);
    } else {
        // HCO3 or Al computed from H3O+ changes the ionic strength H3O+ was computed with: the
        // rounds are run again with the value written until it no longer changes, so that the
        // balance is that of the values shown and a second pass finds nothing to change.
        for (int settling = 0; settling < max_settling_rounds; ++settling) {
            // Each repetition starts as a pass would on the values written, for the same digits.
            state_[sp_H3O].gamma = 1;
            state_[sp_OH].gamma = 1;
            for (int round = 0; round < 3; ++round) {
                if (!h3o_oh(h3o, oh)) {
                    if (!bad_ph || !options_.report_ph_errors) tell(ph_message());
                    clear_row(r);
                    return RowOutcome::skipped;
                }
                if (!read_ions(h3o, oh)) break;
                activities(reference_terms_, true);
            }
            if (!write_values_from_h3o(row, h3o)) break;
            read_raw_ions(r);
        }
        // Each round rewrote these two cells; only the last values are ever seen.
        table_.set_cell(columns_.h3o, r, number_text(h3o));
        table_.set_cell(columns_.oh, r, number_text(oh));
        if (!read_ions(h3o, oh)) return RowOutcome::end_of_pass;
        activities(reference_terms_, true);
    }

    activities(debye_huckel_terms(state_.tk), false);
    write_ion_cells(r);
    write_balance(r);
    write_conductivity(row);
    write_saturation_indices(row);
    write_carbonate_system(row);
    write_hardness_and_ratios(row);
    const double balancing_hco3 = write_balancing_values(row, state_[sp_Ca].gamma);
    // The balancing HCO3 does not depend on H3O+ and OH-: it is written in both modes.
    if (options_.exclusive == ExclusiveOption::hco3 && options_.hco3 == Hco3Option::balancing) {
        table_.set_cell(columns_.hco3, r, fixed_text(5, 0, balancing_hco3));
    }
    write_pe(row);
    write_carbon_sampling_volumes(row);
    write_tritium_age(row);
    write_carbon13_models(row);
    text_.clear();
    append_fixed_text(text_, 5, 5, state_.ionic_strength * 1000);
    text_ += "  |  ";
    append_fixed_text(text_, 5, 5, state_.calculated_conductivity * 0.016230838593327322);
    table_.set_cell(columns_.fi, r, text_);

    if (options_.exclusive == ExclusiveOption::precipitation && columns_.bca_ca >= 0) {
        if (apply_precipitation_correction(row, random_, message(970)) && !minor_ca_reported_) {
            minor_ca_reported_ = true;
            status_lines_.push_back(message(967));
        }
    }
    for (std::size_t j = 0; j < columns_.factor_block.size(); ++j) {
        factor_mmol_[j][static_cast<std::size_t>(r - 1)] = state_[columns_.factor_block[j].species].mmol;
    }
    return RowOutcome::computed;
}

void CalculationPass::concentration_factor() {
    const auto& block = columns_.factor_block;
    const int n = table_.analysis_count();
    for (std::size_t j = 0; j < block.size(); ++j) {
        if ((j + 1) % 20 == 0) show_progress(message(969) + picture_number((j + 1) * 100.0 / block.size()) + " %   ");
        if (abort_requested()) return;
        double smallest = 1000000;
        for (double mmol : factor_mmol_[j]) {
            if (mmol > 0) smallest = std::min(smallest, mmol);
        }
        for (int r = 1; r <= n; ++r) {
            const std::string_view cell = table_.cell(block[j].column, r);
            // A cell the pass left empty (silica not measured) stays empty: a factor appended to it
            // would be read as its value by the next pass, and appended again.
            if (trim(cell).empty()) continue;
            text_.assign(cell);
            text_ += " | ";
            append_fixed_text(text_, 4, 2, factor_mmol_[j][static_cast<std::size_t>(r - 1)] / smallest);
            table_.set_cell(block[j].column, r, text_);
        }
    }
}

void CalculationPass::fill_summary(CalculationSummary& summary) const {
    summary.balance_count = balance_.count;
    summary.deviation_count = deviation_.count;
    summary.mean_balance = balance_.mean();
    summary.balance_min = balance_.count ? balance_.min : 0;
    summary.balance_max = balance_.count ? balance_.max : 0;
    summary.mean_deviation = deviation_.mean();
    summary.deviation_min = deviation_.count ? deviation_.min : 0;
    summary.deviation_max = deviation_.count ? deviation_.max : 0;
    summary.balance_label = " Bal% = " + picture_number(balance_.mean()) + " % ";
    summary.deviation_label = "  cC% = " + picture_number(deviation_.mean()) + " % ";
    summary.balance_range_label = message(range_label) + " " + picture_number(balance_.range()) + " % ";
    summary.deviation_range_label = message(range_label) + " " + picture_number(deviation_.range()) + " % ";
}

CalculationSummary CalculationPass::run() {
    CalculationSummary summary;
    const int n = table_.analysis_count();
    if (n == 0 || abort_requested()) {
        summary.aborted = n > 0;
        return summary;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto& column : factor_mmol_) column.assign(static_cast<std::size_t>(n), 0.0);
    if (options_.exclusive == ExclusiveOption::precipitation && options_.precipitation.reassign_groups) {
        summary.group_legends = precipitation_group_legends(number_text(options_.precipitation.tds_limit));
    }

    for (int r = 1; r <= n; ++r) {
        if (r == 1 || r == n || r % 20 == 0) {
            show_progress(message(1027) + " " + picture_number(r * 100.0 / n) + " %   ");
        }
        const auto outcome = compute_row(r);
        if (outcome == RowOutcome::end_of_pass) {
            summary.ended_early = true;
            break;
        }
        summary.rows_computed = r;
        if (abort_requested()) {
            summary.aborted = true;
            return summary;
        }
    }

    status_lines_.push_back(message(968));
    if (options_.concentration_factor) concentration_factor();
    if (abort_requested()) {
        summary.aborted = true;
        return summary;
    }
    status_lines_.push_back(message(966));
    summary.status_lines = status_lines_;
    fill_summary(summary);

    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string duration = picture_number(summary.seconds, 1) + " s";
    if (options_.preparation_seconds) {
        show_progress("OK =>  " + message(972) + " : " + picture_number(*options_.preparation_seconds, 1) + " s" +
                      " " + "     " + message(971) + " : " + duration);
    } else {
        show_progress("OK     " + message(971) + " : " + duration);
    }
    return summary;
}

}  // namespace

CalculationSummary run_calculation_pass(AnalysisTable& table, const SpeciesTable& species,
                                        const ConstantsTable& constants, const CalculationOptions& options,
                                        const CalculationPorts& ports) {
    // Cells that look like numbers but read as 0 are named once, when the pass is over.
    const NumberErrorReport report(ports.dialogs, ports.messages);
    return CalculationPass(table, species, constants, options, ports).run();
}

CalculationSummary recalcule(AnalysisTable& table, const SpeciesTable& species, const ConstantsTable& constants,
                             const CalculationOptions& options, const CalculationPorts& ports) {
    const NumberErrorReport report(ports.dialogs, ports.messages);
    auto summary = run_calculation_pass(table, species, constants, options, ports);
    const bool balancing = options.exclusive == ExclusiveOption::hco3 && options.hco3 == Hco3Option::balancing;
    if (balancing && !summary.aborted && !summary.ended_early) {
        summary = run_calculation_pass(table, species, constants, options, ports);
    }
    return summary;
}

}  // namespace quelvane
