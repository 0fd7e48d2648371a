// The records of the SPED Fiscal file: one class per register the file
// writes, each a table of fields on the delimited record layer. The
// generation keeps one object per register, sets its fields for a line
// (set("FIELD", value), fields named as in the published layout) and calls
// Gravar; what one line set stays in the object until it is set again.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_file.h"

class TSpedFiscal;

namespace SpedFiscal {
// the table of a register ("C170") in a layout version (0: the newest);
// std::logic_error for one the file does not write
const RegistroDelimitado::Registro &Tabela(const char *codigo, int versao = 0);
// the layout version declared for a period starting at `inicio` (the
// Guia Prático's table of versions: 12 for 2018, 17 for 2023, 20 from 2026)
int VersaoDoPeriodo(const QDate &inicio);
} // namespace SpedFiscal

class RegistroSpedFiscal : public Sped::Registro
{
protected:
    RegistroSpedFiscal(TSpedFiscal &sped, const char *codigo);
};

#define ERP_SPED_FISCAL_REGISTRO(codigo)                                                                  \
    class TRegistro##codigo : public RegistroSpedFiscal                                                   \
    {                                                                                                     \
    public:                                                                                               \
        explicit TRegistro##codigo(TSpedFiscal &sped) : RegistroSpedFiscal(sped, #codigo) {}              \
    };

// block 0
ERP_SPED_FISCAL_REGISTRO(0000)
ERP_SPED_FISCAL_REGISTRO(0001)
ERP_SPED_FISCAL_REGISTRO(0005)
ERP_SPED_FISCAL_REGISTRO(0100)
ERP_SPED_FISCAL_REGISTRO(0190)
ERP_SPED_FISCAL_REGISTRO(0200)
ERP_SPED_FISCAL_REGISTRO(0220)
ERP_SPED_FISCAL_REGISTRO(0450)
ERP_SPED_FISCAL_REGISTRO(0460)
// block C
ERP_SPED_FISCAL_REGISTRO(C110)
ERP_SPED_FISCAL_REGISTRO(C170)
ERP_SPED_FISCAL_REGISTRO(C190)
ERP_SPED_FISCAL_REGISTRO(C300)
ERP_SPED_FISCAL_REGISTRO(C310)
ERP_SPED_FISCAL_REGISTRO(C320)
ERP_SPED_FISCAL_REGISTRO(C321)
ERP_SPED_FISCAL_REGISTRO(C400)
ERP_SPED_FISCAL_REGISTRO(C405)
ERP_SPED_FISCAL_REGISTRO(C410)
ERP_SPED_FISCAL_REGISTRO(C420)
ERP_SPED_FISCAL_REGISTRO(C425)
ERP_SPED_FISCAL_REGISTRO(C490)
ERP_SPED_FISCAL_REGISTRO(C500)
ERP_SPED_FISCAL_REGISTRO(C510)
ERP_SPED_FISCAL_REGISTRO(C590)
// block D
ERP_SPED_FISCAL_REGISTRO(D100)
ERP_SPED_FISCAL_REGISTRO(D190)
ERP_SPED_FISCAL_REGISTRO(D500)
ERP_SPED_FISCAL_REGISTRO(D590)
// block E
ERP_SPED_FISCAL_REGISTRO(E100)
ERP_SPED_FISCAL_REGISTRO(E110)
ERP_SPED_FISCAL_REGISTRO(E111)
ERP_SPED_FISCAL_REGISTRO(E116)
ERP_SPED_FISCAL_REGISTRO(E200)
ERP_SPED_FISCAL_REGISTRO(E210)
ERP_SPED_FISCAL_REGISTRO(E250)
ERP_SPED_FISCAL_REGISTRO(E500)
ERP_SPED_FISCAL_REGISTRO(E510)
ERP_SPED_FISCAL_REGISTRO(E520)
// block H
ERP_SPED_FISCAL_REGISTRO(H005)
ERP_SPED_FISCAL_REGISTRO(H010)
// block 1
ERP_SPED_FISCAL_REGISTRO(1010)
ERP_SPED_FISCAL_REGISTRO(1300)
ERP_SPED_FISCAL_REGISTRO(1310)
ERP_SPED_FISCAL_REGISTRO(1320)
ERP_SPED_FISCAL_REGISTRO(1350)
ERP_SPED_FISCAL_REGISTRO(1360)
ERP_SPED_FISCAL_REGISTRO(1370)

#undef ERP_SPED_FISCAL_REGISTRO

// A participant: a foreign one (COD_PAIS other than 1058) is written, and
// kept, without CNPJ, IE, COD_MUN and SUFRAMA.
class TRegistro0150 : public RegistroSpedFiscal
{
public:
    explicit TRegistro0150(TSpedFiscal &sped) : RegistroSpedFiscal(sped, "0150") {}
    void Gravar() override;
};

// A document in one of three shapes: regular (not model 65, situation 0, 1,
// 6 or 8: every field), short (any other situation: the identification and
// 20 empty fields) and consumer (model 65, regular situation: no
// participant, freight indicator 9, freight, insurance and other expenses
// 0,00, nothing after the ICMS).
class TRegistroC100 : public RegistroSpedFiscal
{
public:
    explicit TRegistroC100(TSpedFiscal &sped) : RegistroSpedFiscal(sped, "C100") {}
    void Gravar() override;
};

// A fiscal-printer receipt referenced by a document: the model is only
// "02", "2D" or "2E".
class TRegistroC114 : public RegistroSpedFiscal
{
public:
    explicit TRegistroC114(TSpedFiscal &sped) : RegistroSpedFiscal(sped, "C114") {}
    // throws CampoInvalido "Código do Modelo do Documento inválido" for
    // another model; the field keeps its value
    void setCOD_MOD(const QString &modelo);
};
#pragma GCC visibility pop
