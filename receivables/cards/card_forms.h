// The three forms of the customer financial cards, all on a TDMFicha of
// their own over the program's connection:
//  - TCADFICHA "MANUTENÇÃO DE FICHAS": creates, alters and deletes the
//    working company's cards (a deleted card takes its entries);
//  - TLCT_FICHA "MANUTENÇÃO DE FICHAS": one card with its balance and its
//    entries, opened with FichaSelecionada or by the number typed;
//  - TPESQUISA_FICHA "PESQUISA FICHAS": the cards of one customer of the
//    working company; the pick goes back in RetornoPesquisa.
#pragma once
#pragma GCC visibility push(default)

#include "card_module.h"

#include "core/forms/register_form.h"

#include <memory>

class DBGrid;
class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;

class TCADFICHA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADFICHA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    bool ApagarRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;

private:
    void calcular(ClientDataSet &ds);
    Connection &conn_;
};

class TPESQUISA_FICHA : public Form
{
    Q_OBJECT
public:
    explicit TPESQUISA_FICHA(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtCliente = nullptr;
    QLabel *lblRazao = nullptr;
    DBGrid *dbgFicha = nullptr;
    ::Query SQL_FICHA;
    DataSetProvider DSP_FICHA;
    ClientDataSet FICHA;
    DataSource *DS_FICHA = nullptr;

    // the cards of the customer typed; false (told) when it has none
    bool Listar();
    // the current card into RetornoPesquisa, one Enter to the caller, closed
    void Escolher();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection &conn_;
};

class TLCT_FICHA : public ManutencaoBase
{
    Q_OBJECT
public:
    explicit TLCT_FICHA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_FICHA() override;

    TDMFicha &modulo() { return *dm_; }
    QLineEdit *txtFicha = nullptr;
    QLabel *pnlCliente = nullptr;
    QLabel *pnlDescricao = nullptr;
    QLabel *pnlSaldo = nullptr;
    GradeEditavel *dbgItem = nullptr;
    DataSource *DS_ITEM = nullptr;
    QMenu *MNUFerramentas = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    // opens the working company's card: its header, balance and entries;
    // false when it has no card of that number
    bool AbrirFicha(int ficha, bool avisar);
    void IncluirLancamento();
    int Ultimo() { return dm_->ProximoLancamento(); }
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool ApagarRegistro(ClientDataSet &dados) override;
    void AbrirPesquisa() override;

private:
    void enterFicha();
    std::unique_ptr<TDMFicha> dm_;
    int ficha_ = 0;
};
#pragma GCC visibility pop
