// The SPED Fiscal generation without its form: the company's register data
// (with its accountant), the file name, the ICMS due date and the
// inventory total of the preparation, and blocks 0 and C. GerarSpedFiscal
// writes the whole file in the run's order (0, C, D, E, G, H, K, 1 and the
// closing block 9) on a file the caller opened with Abertura, reading in
// the run's one read-only snapshot transaction.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_fiscal_run.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <stdexcept>

class Connection;

// The run stopped by the user (ExecucaoSpedFiscal::cancelado answered
// true); the file keeps its temporary name and is never put in place.
class GeracaoSpedCancelada : public std::runtime_error
{
public:
    GeracaoSpedCancelada() : std::runtime_error("SPED Fiscal interrompido") {}
};

// The company as blocks 0 and C read it (DMSped.EMPRESA): its register,
// city, state and IBGE code, and its accountant (empty when none).
struct EmpresaSpedFiscal {
    int empresa = 0;
    QString razao, fantasia, cnpj, ie, im, suframa, endereco, numero, bairro, cep, cidade, uf, codigoMunicipio,
        email, ddd, fone, fax;
    bool temContador = false;
    QString contadorNome, contadorEndereco, contadorNumero, contadorBairro, contadorMunicipio, contadorCep,
        contadorDdd, contadorFone, contadorFax, contadorCrc, contadorCpf, contadorCnpj, contadorEmail;
};

// The company's row; nothing for a company that is not registered. A company
// without accountant comes back with temContador false (the file cannot be
// made: its 0100 is required).
std::optional<EmpresaSpedFiscal> CarregarEmpresaSpedFiscal(Connection &c, int empresa);

// The file's name: the first 30 characters of the company's name, the year,
// "_" and the first three letters of the month's name, upper case, with
// ".TXT"; reduced to letters, digits, blanks, "-" and "_" so that it always
// names a file inside the folder ("ALFA/BETA" never reaches another one).
QString NomeArquivoSpedFiscal(const QString &razao, int ano, int mes);

// The ICMS row of the tax register (tax 1): the due date DataFinal +
// VENCIMENTO_APOS days and the collection code; the period's end and an
// empty code when the company has no such row.
struct VencimentoIcms {
    QDate data;
    QString codigoRecolhimento;
};
VencimentoIcms VencimentoIcmsSpedFiscal(Connection &c, int empresa, const QDate &fim);

// The inventory at a date: the sum of unit cost (rounded to 2) x stock over
// the company's INVENTARIO rows of that date.
Decimal TotalInventarioSpedFiscal(Connection &c, int empresa, const QDate &data);

// C420 COD_TOT_PAR of a rate: "T" and the rate with two implied decimals
// in four digits (18 % -> T1800, 7 % -> T0700).
QString CodigoTotalizadorParcial(const Decimal &aliquota);

// Block 0 (0000 to 0990) and block C (C001 to C990) of the run.
void GerarBloco0(ExecucaoSpedFiscal &run, const EmpresaSpedFiscal &empresa);
void GerarBlocoC(ExecucaoSpedFiscal &run);

// Every block in the file's order, then the closing block 9 and the 9999
// line (Fechar: the file takes its name). Throws GeracaoSpedCancelada,
// RegistroFixo::CampoInvalido or DbError to stop; the file then keeps its
// temporary name.
void GerarSpedFiscal(ExecucaoSpedFiscal &run, const EmpresaSpedFiscal &empresa);
#pragma GCC visibility pop
