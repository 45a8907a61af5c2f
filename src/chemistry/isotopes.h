#pragma once
// The redox potential as pe, and the isotope quantities: carbon sampling volumes, tritium age,
// carbon-13 of the dissolved carbon in open and closed systems.

namespace quelvane {

struct RowContext;

// "eH" (mV) followed by pe at the row's temperature.
void write_pe(const RowContext& row);
// "C14calc" and "C13calc": the water volumes holding 3 g and 1 mmol of carbon.
void write_carbon_sampling_volumes(const RowContext& row);
// "age3H": piston-flow and exponential ages from the "3H" content.
void write_tritium_age(const RowContext& row);
// "C13Ouvert", "C13Fermé", "C13gazOuvert", "C13gazFermé" when the row has dissolved carbonate.
void write_carbon13_models(const RowContext& row);

}  // namespace quelvane
