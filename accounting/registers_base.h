// The common ground of the small accounting registers (cost centres,
// standard histories and entries, accountant, responsible): a register on
// CadastroBase that also shows looked-up names beside codes (calculated
// fields shown in a panel of the register), opens a search with F1 from the
// fields that name one, and prints its own listing layout (the heading and
// the code's format), limited to the working company when the table is kept
// per company.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"
#include "core/report/standard_report.h"

#include <memory>
#include <vector>

class ListagemCadastro;
class ReportDocument;

// a name looked up for a code of the row, shown in a panel
struct ExibicaoCadastro {
    QString painel; // objectName of the register's own panel (CampoCadastro::proprio)
    QString campo;  // the calculated field (NOME_DEBITO)
    int tamanho = 100;
    // the lookup: its only column is the value; :CODIGO takes the row's
    // `coluna`, :EMPRESA (when named) the working company
    QString sql;
    QString coluna;
};

// F1 in a control opens a search through the launcher
struct BuscaCadastro {
    QString controle;
    QString pesquisa; // the search's class
    // the column that takes the pick (even an empty one, which clears it);
    // empty: the picked row is opened
    QString coluna;
    // a search left without a pick leaves the column as it was
    bool mantemSemEscolha = false;
};

struct ExtrasCadastro {
    QString cabecalhoListagem = QStringLiteral("CODIGO    DESCRICAO");
    QList<ColunaRelatorio> colunasListagem; // empty: code at 1, name at 11
    std::vector<ExibicaoCadastro> exibicoes;
    std::vector<BuscaCadastro> buscas;
};

class CadastroContabil : public CadastroBase
{
    Q_OBJECT
public:
    CadastroContabil(DefinicaoCadastro def, ExtrasCadastro extras, QWidget *parent = nullptr);
    ~CadastroContabil() override;

    // the page of the last listing
    const ReportDocument *Impresso() const;

protected:
    // the listing: code and name of the rows ordered by name; the working
    // company's rows when the table is kept per company
    void Listagem() override;
    bool FormKeyDown(QKeyEvent *e) override;
    // opens the row of this code (0 or none: the register stays empty)
    void AbrirCodigo(int codigo);
    // the audit columns of these tables record who created the row: they
    // are stamped when the row is first saved and kept on later saves
    void CarimbarAuditoria(ClientDataSet &dados) override;

private:
    void calcular(ClientDataSet &ds);
    void buscar(const BuscaCadastro &b);

    ExtrasCadastro extras_;
    ::Query consulta_; // the lookups of the shown names
    std::unique_ptr<ListagemCadastro> listagem_;
};

// a search of the accounting registers: "SELECT * FROM <tabela> WHERE
// [EMPRESA = :EMPRESA AND] <nome> STARTING WITH :<nome> ORDER BY <nome>"
DefinicaoPesquisa PesquisaContabil(const QString &classe, const QString &titulo, const QString &tabela,
                                   const QString &chave, const QString &nome, std::vector<GridColumn> colunas,
                                   bool porEmpresa);

// the parent key of the tables kept per company
QVariantList EmpresaDoCadastro();
#pragma GCC visibility pop
