#pragma once
#pragma GCC visibility push(default)

// the general registers' forms in the form catalogue
void RegistrarFormulariosCadastros();

// each area of the general registers registers its own forms
void RegistrarFormulariosGeografia(); // cities, states, regions, zones, districts, Simples table
void RegistrarFormulariosEmpresa();   // the company register, its searches and parameters
void RegistrarFormulariosTributacao(); // rates, fiscal transactions, tax groups and sets
void RegistrarFormulariosTabelasReceita(); // the official tax-table download, the loader's file steps
void RegistrarEtapasImportacaoReferencias(); // the loader's file buttons (municipalities, CFOP, CNAE...)
#pragma GCC visibility pop
