// The records of the EFD Contribuições file, one class per register the
// file writes, each a table of fields on the delimited record layer; the
// register code is the table's own. Their names repeat some of the SPED
// Fiscal records' (TRegistro0000, TRegistro0200, ...): these are other
// types, so they live in their own namespace.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_file.h"

class TSped;

namespace EFDContribuicoes {

// the table of a register ("M210") in a layout version (0: the newest);
// std::logic_error for one the file does not write
const RegistroDelimitado::Registro &Tabela(const char *codigo, int versao = 0);
// the layout version declared for a period starting at `inicio` (the Guia
// Prático's table of versions: 4 from 06/2018, 5 for 2019, 6 from 2020)
int VersaoDoPeriodo(const QDate &inicio);

class RegistroContribuicoes : public Sped::Registro
{
protected:
    RegistroContribuicoes(TSped &sped, const char *codigo);
};

#define ERP_EFD_CONTRIBUICOES_REGISTRO(codigo)                                                            \
    class TRegistro##codigo : public RegistroContribuicoes                                                \
    {                                                                                                     \
    public:                                                                                               \
        explicit TRegistro##codigo(TSped &sped) : RegistroContribuicoes(sped, #codigo) {}                 \
    };

ERP_EFD_CONTRIBUICOES_REGISTRO(0000)
ERP_EFD_CONTRIBUICOES_REGISTRO(0100)
ERP_EFD_CONTRIBUICOES_REGISTRO(0110)
ERP_EFD_CONTRIBUICOES_REGISTRO(0140)
ERP_EFD_CONTRIBUICOES_REGISTRO(0190)
ERP_EFD_CONTRIBUICOES_REGISTRO(0200)
ERP_EFD_CONTRIBUICOES_REGISTRO(0500)
ERP_EFD_CONTRIBUICOES_REGISTRO(F010)
ERP_EFD_CONTRIBUICOES_REGISTRO(F500)
ERP_EFD_CONTRIBUICOES_REGISTRO(F525)
ERP_EFD_CONTRIBUICOES_REGISTRO(F550)
ERP_EFD_CONTRIBUICOES_REGISTRO(F700)
ERP_EFD_CONTRIBUICOES_REGISTRO(M200)
ERP_EFD_CONTRIBUICOES_REGISTRO(M205)
ERP_EFD_CONTRIBUICOES_REGISTRO(M210)
ERP_EFD_CONTRIBUICOES_REGISTRO(M400)
ERP_EFD_CONTRIBUICOES_REGISTRO(M410)
ERP_EFD_CONTRIBUICOES_REGISTRO(M600)
ERP_EFD_CONTRIBUICOES_REGISTRO(M605)
ERP_EFD_CONTRIBUICOES_REGISTRO(M610)
ERP_EFD_CONTRIBUICOES_REGISTRO(M800)
ERP_EFD_CONTRIBUICOES_REGISTRO(M810)
ERP_EFD_CONTRIBUICOES_REGISTRO(P010)
ERP_EFD_CONTRIBUICOES_REGISTRO(P100)
ERP_EFD_CONTRIBUICOES_REGISTRO(P200)
ERP_EFD_CONTRIBUICOES_REGISTRO(1900)

#undef ERP_EFD_CONTRIBUICOES_REGISTRO

} // namespace EFDContribuicoes
#pragma GCC visibility pop
