// Purchase quotations: the prices one supplier offers for a list of
// products. "Cotação " (TfrmCotacao) keeps a quotation of the working
// company with its items; the items are typed in "MANUTENÇÃO"
// (TfrmCotacao_Item) and reach the database with the quotation's save, the
// header and every pending item in one transaction (COTACAO.TOTAL then holds
// the sum of the items' totals). Deleting a quotation deletes its items in
// the same transaction. "Cotações" (TfrmConsultaCotacaoCompra) lists the
// quotations of the purchase order in CompraSelecionada. Nothing here
// changes stock, prices or payables.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include "core/data/decimal.h"

class GradeEditavel;
class QLabel;
class QLineEdit;
class TextReport;

class TfrmCotacao : public CadastroBase
{
    Q_OBJECT
public:
    explicit TfrmCotacao(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmCotacao() override;
    static DefinicaoCadastro definicao();

    QLineEdit *dbNumero = nullptr;
    QLabel *pnlUltimo = nullptr;
    GradeEditavel *dbgITEM = nullptr;
    ::Query SQL_ITEM;
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;
    DataSource *DSITEM = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    bool AbrirCotacao(int numero);
    long long MostraUltimo();
    int CotacaoAtual();
    // "(+) Adicionar": the item dialog while the quotation is being edited
    void Adicionar();
    // the text print of the quotation on show, into `rel` (closed: preview)
    void ImprimirCotacao(TextReport &rel, bool fechar = true);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    bool ApagarRegistro(ClientDataSet &dados) override;
    void Listagem() override;

private:
    void abrirItens(int numero);
    void abrirItem();
    Connection &conexao() const { return *conn_; }
    Connection *conn_;
};

class TfrmCotacao_Item : public ManutencaoBase
{
    Q_OBJECT
public:
    TfrmCotacao_Item(TfrmCotacao &cotacao, QWidget *parent = nullptr);
    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DataSource *DATASOURCE = nullptr;

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    bool ApagarRegistro(ClientDataSet &dados) override;
    DireitosCadastro direitos() const override;

private:
    void buscarProduto();
    TfrmCotacao &cotacao_;
};

class TfrmConsultaCotacaoCompra : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaCotacaoCompra(QWidget *parent = nullptr);
    ::Query SQL_LISTA;
    DataSetProvider DSP_LISTA;
    ClientDataSet LISTA;
    GradeEditavel *dbgCotacoes = nullptr;

protected:
    void FormShow() override;
};

void RegistrarFormulariosCotacao();
#pragma GCC visibility pop
