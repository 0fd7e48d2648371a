#pragma once

// the general registers' forms in the form catalogue
void RegistrarFormulariosCadastros();

// each area of the general registers registers its own forms
void RegistrarFormulariosGeografia(); // cities, states, regions, zones, districts, Simples table
void RegistrarFormulariosEmpresa();   // the company register, its searches and parameters
void RegistrarFormulariosTributacao(); // rates, fiscal transactions, tax groups and sets
