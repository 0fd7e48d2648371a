// Payment species (means of payment and settlement: cash, cheque, bank
// slip, card...): the register "MANUTENÇÃO DE ESPECIE" (TCADESPECIE) with
// its printed list, and the search "PESQUISA ESPÉCIE" (TPESQUISA_ESPECIE)
// that every document form opens to pick a species. Species are shared by
// the companies: the search and the list show every company's.
//
// A caller picks a species with
//     const QString codigo = AbrirPesquisa("TPESQUISA_ESPECIE");
//     if (!codigo.isEmpty()) ...ESPECIE = codigo
// (empty when the user left with Esc).
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <memory>

class ListagemCadastro;
class QLabel;
class ReportDocument;

// the rows that carry a species or a payment plan (`coluna`) as a default
// or as the condition of a document, any company's: the uses the species
// and the payment-plan registers share
std::vector<UsoRegistro> UsosDaCondicao(const QString &coluna);

class TPESQUISA_ESPECIE : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ESPECIE(QWidget *parent = nullptr);
    static DefinicaoPesquisa definicao();
};

class TCADESPECIE : public CadastroBase
{
    Q_OBJECT
public:
    // on a query and dataset of its own
    explicit TCADESPECIE(QWidget *parent = nullptr);
    // on the main data module's species chain (VIVudorov.ESPECIE)
    TCADESPECIE(::Query &consulta, ClientDataSet &dados, QWidget *parent = nullptr);
    ~TCADESPECIE() override;
    static DefinicaoCadastro definicao();

    // the names shown beside the movement account, the bank and the
    // collection setup
    QLabel *lblNomeConta = nullptr;
    QLabel *lblNomeBanco = nullptr;
    QLabel *lblNomeCobranca = nullptr;

    // the page of the last printed list
    const ReportDocument *Impresso() const;

protected:
    void NovoRegistro(ClientDataSet &dados) override;
    // PermissaoAlterar, then the movement account a species that posts to
    // the cash book or serves the counter checkout needs
    bool Validar() override;
    // "LISTA DE ESPECIES"
    void Listagem() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void montarExibicao();
    void atualizarExibicao();
    // a collection setup brings its bank with it
    void bancoDaCobranca();
    void escolher(const QString &pesquisa, const QString &coluna);

    std::unique_ptr<ListagemCadastro> listagem_;
};

void RegistrarEspecies();
#pragma GCC visibility pop
