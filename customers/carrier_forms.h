// Carriers and vehicle plates: the carrier register "MANUTENÇÃO DE
// TRANSPORTADORES" (TCADTRANSPORTADOR) on the shared carrier dataset, its
// search "PESQUISA TRANSPORTADOR" (TPESQUISA_TRANSPORTADOR) and the plate
// register "MANUTENÇÃO DE PLACAS" (TCADPlaca), whose key is the typed plate.
//
// A carrier is checked before it is saved (CNPJ or CPF digits, the state
// registration of a company for its city's state); blank plate states take
// the working company's. "Replicar >>> Fornecedor" copies the carrier on
// show into the supplier table with its analytic account, in one
// transaction. The search paints in red the carriers whose registration the
// state would reject, and warns before picking one.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

class QLabel;
class QPushButton;

class TCADTRANSPORTADOR : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADTRANSPORTADOR(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    bool Validar() override;
    // the copy of the carrier on show into the supplier table
    void ReplicarFornecedor();

    QLabel *lblUltimo = nullptr;
    QPushButton *cmdReplicarFornecedor = nullptr;
    QPushButton *cmdSintegra = nullptr, *cmdReceita = nullptr; // the public lookup pages

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void DepoisDeGravar(bool inserindo) override;
    void AbrirPesquisa() override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    void atualizarPessoa();
    void mostrarUltimo();
    QString ufDaCidade();
};

// the registration message of a carrier's row: empty when the registration is
// empty or valid for the row's state
QString MensagemIETransportador(const QString &inscricao, const QString &uf);

class TPESQUISA_TRANSPORTADOR : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_TRANSPORTADOR(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
    // the message of a loaded row (0-based)
    QString MensagemDaLinha(int linha) const;

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void escolher();
};

inline const QString AvisoPlacaInvalida =
    QStringLiteral("Placa inválida !!!\rInforme a placa como ABC-1234 ou, no padrão Mercosul, ABC1D23.");

class TCADPlaca : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADPlaca(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    // a plate of the former or of the Mercosul form, put in its stored form
    bool Validar() override;
    void AbrirPesquisa() override {}
    void Listagem() override {}
};
#pragma GCC visibility pop
