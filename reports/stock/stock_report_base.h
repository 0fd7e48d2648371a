// What the stock, price-list and purchase reports share: the company's
// register fields their headers print (taken from the working context at
// every run unless a test fixed them), the page break with or without a
// closing rule, money rounded as it is printed, and the code edits of the
// panels, whose name the run looks up again from the typed code.
#pragma once
#pragma GCC visibility push(default)

#include "reports/sales/sales_report_base.h"

#include <QLineEdit>
#include <QString>

#include <optional>

class Connection;

// the company fields the headers print
struct EmpresaDoRelatorio {
    QString inscricao, cnpj, endereco, numero, bairro, cidade, uf, ddd, fone;
};

// the registers the panels of these reports look up
enum class RegistroEstoque { Fornecedor, Grupo, Subgrupo, Marca, TabelaPreco };

namespace relestoque {

// the query of a code's name (column NOME); the price table and the buyer
// are looked up in the company given
ConsultaRelatorio ConsultaNome(RegistroEstoque registro, qlonglong codigo, int empresa);
// the supplier's trade name for the panel (FANTASIA), its RAZAO for headers
ConsultaRelatorio ConsultaFantasia(qlonglong fornecedor);

// Enter and F1 of a code edit on one of the registers above
CodigoRelatorio CodigoDoRegistro(RegistroEstoque registro, const QString &edit, const QString &painel,
                                 const QString &rotulo, const QString &parametro, Connection *conexao = nullptr);

// a number filled on the left with "0" to `n` digits (a negative keeps its sign in front)
QString Zeros(const Decimal &v, int n);
inline QString Regua(int n = 96) { return QString(n, u'-'); }
// the whole part of a quantity as the masks "#####0" print it, blank-filled to `n`
QString Inteiro(const Decimal &v, int n);

} // namespace relestoque

// A stock report: no period unless it says so, the company's fields read at
// every run.
class RelatorioEstoque : public RelatorioVendas
{
public:
    EmpresaDoRelatorio dadosEmpresa; // fixed by the caller when contextoDeTrabalho is off

protected:
    bool usaPeriodo() const override { return false; }
    QString titulo() const override { return QString(); }
    QStringList cabecalhoColunas() const override { return {}; }
    void preparar() override;

    // lines 1 to 3 of a header: the rule, the company line with the page
    // (and the time), the title with the date
    void topo(int pagina, const QString &titulo, int estiloTitulo, FormaEmpresa forma = FormaEmpresa::Simples,
              bool hora = true, const QString &rotuloPagina = QStringLiteral("PAGINA.:"),
              const QString &rotuloEmissao = QStringLiteral("EMISSÃO:"), int regua = 96);
    // the company's address lines of the one-group lists (lines 3 and 4)
    QString linhaEndereco() const;
    QString linhaCidade() const;
    // a new page when the counter passes `limite`, with a rule of 96 at the
    // counter's line first when `regua` is set
    void quebra(int limite, bool regua = false);
    // the code of a parameter as a whole number; required unless `opcional`
    qlonglong codigoObrigatorio(const QString &parametro, const QString &rotulo) const;
    // a register's name by code, read in the run ("" when missing)
    QString nomeRegistro(RegistroEstoque registro, qlonglong codigo);
    // "S" in the stock option lists every product
    bool opcaoTodos() const;
};

// The panel of a stock report over the caller's connection or the main one.
template <class R>
class FormRelatorioEstoque : public FormRelatorioVendas<R>
{
public:
    FormRelatorioEstoque(const QString &classe, const QString &caption, const QString &titulo, Connection *conexao,
                         QWidget *parent = nullptr)
        : FormRelatorioVendas<R>(titulo, conexao, parent), conexao_(conexao)
    {
        this->setObjectName(classe);
        this->setCaption(caption);
        this->setUsaPeriodo(false);
    }

    // the stock option "txtOpcao" (upper case as typed), parameter OPCAO
    QLineEdit *opcaoEstoque(const QString &rotulo, const QString &inicial)
    {
        QLineEdit *e = this->adicionarEdit(QStringLiteral("txtOpcao"), rotulo, QStringLiteral("OPCAO"), 40);
        e->setMaxLength(1);
        e->setText(inicial);
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
        return e;
    }

protected:
    Connection *conexao_;
};
#pragma GCC visibility pop
