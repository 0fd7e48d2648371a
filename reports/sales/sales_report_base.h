// What the sales reports share: the run on the working company and the main
// connection, the code parameters checked as whole numbers before any
// query, the name of a code looked up by the run itself (never a row left
// current elsewhere), and the code edits of the panels with their searches.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/forms/report_form.h"
#include "core/report/database_rows.h"

#include <QString>

#include <optional>

class Connection;

// the main data module's connection
Connection &ConexaoDosRelatorios();

namespace relvendas {

// the registers whose codes the panels take
enum class Cadastro { Cliente, Vendedor, Cidade, Produto, Marca };

// the query of a code's name in its register (column NOME); the product is
// looked up in the company given
ConsultaRelatorio ConsultaNome(Cadastro cadastro, qlonglong codigo, int empresa);

// the typed code as a whole number: nullopt when empty; anything else that
// is not a whole number is refused (TextReportError) with the field's name
std::optional<qlonglong> CodigoDigitado(const QVariant &texto, const QString &rotulo);

// Enter and F1 of a code edit: the name looked up on `conexao` (nullptr:
// the main connection), the search form of the register
CodigoRelatorio CodigoDoCadastro(Cadastro cadastro, const QString &edit, const QString &painel, const QString &rotulo,
                                 const QString &parametro, Connection *conexao = nullptr);

// half-even rounding to `casas` decimals (shares, averages, commissions)
Decimal Arredondar(const Decimal &v, int casas = 2);

// a rule of `n` characters
QString regua(int n = 96, QChar c = u'-');
// a code filled with "0" on the left to `n` digits
QString zeros(qlonglong v, int n);
// the working company and the period of the run (EMPRESA, INICIO, FINAL)
QVariantMap periodo(const StandardReport &r, int empresa);

} // namespace relvendas

// A sales report run from its panel: the working company and its trade name
// are taken at every run unless a test has fixed them.
class RelatorioVendas : public RelatorioDoPainel
{
public:
    bool contextoDeTrabalho = true; // false: `contexto` as the caller set it

    int empresa() const { return contexto.EmpresaAtual; }

protected:
    void preparar() override;
    // the code of a parameter (checked), nullopt when empty
    std::optional<qlonglong> codigo(const QString &parametro, const QString &rotulo) const;
    // the name of a code, read in the run ("" when the code does not exist)
    QString nome(relvendas::Cadastro cadastro, std::optional<qlonglong> codigo);
    // "" when not found, the first row's value otherwise
    QString primeiro(const ConsultaRelatorio &consulta, const QString &campo);
};

// A report of one salesperson: the code of its parameter checked as a whole
// number (refused when empty where it is required) and its name read in
// the run, for the filter and the header alike.
class RelatorioDoVendedor : public RelatorioVendas
{
protected:
    explicit RelatorioDoVendedor(const QString &parametro = QStringLiteral("VENDEDOR"), bool obrigatorio = false)
        : parametro_(parametro), obrigatorio_(obrigatorio)
    {
    }
    void preparar() override;

    std::optional<qlonglong> vendedor_;
    QString nome_;

private:
    QString parametro_;
    bool obrigatorio_;
};

// The panel of a sales report, reading through a source of its own on the
// caller's connection (a test, another workstation) or the main one.
template <class R>
class FormRelatorioVendas : public FormRelatorioDe<R>
{
public:
    FormRelatorioVendas(const QString &titulo, Connection *conexao, QWidget *parent = nullptr)
        : FormRelatorioDe<R>(titulo, parent), fonte_(conexao ? conexao : &ConexaoDosRelatorios())
    {
        this->Relatorio().setFonte(&fonte_);
    }
    Connection &conexao() const { return *fonte_.conexao(); }

private:
    FonteBancoDados fonte_;
};
#pragma GCC visibility pop
