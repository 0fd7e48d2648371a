// The two forms of the production batches on DMProducao: TLCT_PRODUCAO
// "Produção" and the older TLOTE_PRODUCAO "MANUTENÇÃO DE PRODUCAO". Both
// keep one batch of the working company with its items through the toolbar
// (F2 new, F3 alter, F4 delete, F5 save, F6 discard, F7 listing, F9 exit)
// and move stock only through the one batch routine (batch_stock.h), so a
// batch approved, cancelled or deleted by either form moves once.
//
// A new batch takes its number from GEN_PRODUCAO (a number of a batch
// already there is skipped); its items hang on the batch's own number.
// The save, under PermissaoAlterar in both forms, writes the batch and its
// items in one transaction, refused for
// a batch approved or cancelled meanwhile at another workstation. Insert in
// the grid adds an item numbered after the last, F1 on the product column
// searches the product, Delete removes an item (written with the save).
// F10 (TLCT_PRODUCAO) opens the quick menu at (500, 120).
#pragma once
#pragma GCC visibility push(default)

#include "production/batches/batch_stock.h"

#include "core/forms/register_form.h"
#include "core/report/text_report.h"

class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;

// what tells the two forms apart
struct FormatoLote {
    const char *classe;
    const char *titulo;
    FormaLote forma;
    const char *avisoSair;
    bool painelUltimo;      // the highest number beside the number box
    bool progresso;         // the stock progress labels
    bool zoomProprio;       // the listing's preview at 159
};

class FormularioLote : public ManutencaoBase
{
    Q_OBJECT
public:
    QLineEdit *txtNumero = nullptr;
    QLabel *pnl_ultimo = nullptr;
    GradeEditavel *dbgProducao = nullptr;
    QLabel *lblProdutos = nullptr, *lblMateriaPrima = nullptr; // the older form's progress
    QMenu *MNURapido = nullptr;
    DataSource *DATASOURCE_PRODUCAO = nullptr;
    DataSource *DATASOURCE_ITEM = nullptr;
    TextReport RELATORIO;

    const FormatoLote &formato() const { return formato_; }

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    DireitosCadastro direitos() const override;
    void acNovoExecute();
    long long MostraUltimo();
    void Listagem() override;
    void IncluirProduto();
    void MNUAprovarClick();
    void MNUCancelamentoClick();
    // the company's batch typed in the number box; false when there is none
    bool AbrirLote(int numero);
    int NumeroLote() const;

protected:
    FormularioLote(const FormatoLote &formato, QWidget *parent);
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool PodeAlterar() override;
    void Excluir(ClientDataSet &dados) override;
    void FocarEdicao() override;

private:
    void montar();
    bool emEdicao() const;
    void descartar();
    void passo(const std::function<ResultadoLoteProducao()> &acao, const QString &feito);
    void mostrarProgresso();

    FormatoLote formato_;
    int contador_ = 0;
};

class TLCT_PRODUCAO : public FormularioLote
{
    Q_OBJECT
public:
    explicit TLCT_PRODUCAO(QWidget *parent = nullptr);
};

class TLOTE_PRODUCAO : public FormularioLote
{
    Q_OBJECT
public:
    explicit TLOTE_PRODUCAO(QWidget *parent = nullptr);
};

void RegistrarFormulariosLoteProducao();
#pragma GCC visibility pop
