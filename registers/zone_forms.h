// Zones of a city: the register "MANUTENÇÃO" (TCADZona) on the invoicing
// data module's ZONA dataset and the search "Pesquisa Zonas"
// (TPESQUISA_ZONA).
//
// A zone belongs to the current city (the row the shared city dataset
// holds) and is numbered within it (highest plus one, taken again for the
// zone's city when it is saved). The register starts on the zone of the
// customer loaded in the shared customer dataset, when there is one, and
// opens the district register for the zone on show.
//
// The search lists the zones of the customer's city (none without a
// customer) until another city is typed in "Cidade" and Enter pressed; the
// city it lists becomes the current city, so the register loads the zone
// picked of the city that was shown.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

#include <initializer_list>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;

// the key (city, zone) of the zone the invoicing data module holds; {0, 0}
// with none
QVariantList ZonaAtual();

// hides the text filter of a search that has none (the grid takes the keys)
void OcultarFiltroTexto(PesquisaBase &pesquisa);

// the values of `campos` (calculated names beside a code) shown in the
// register's own panel `painel`, each in a framed label "lbl" + field, of
// the width given
void ExibirCampos(CadastroBase &cadastro, const QString &painel, std::initializer_list<std::pair<const char *, int>> campos);

class TPESQUISA_ZONA : public PesquisaBase
{
    Q_OBJECT
public:
    explicit TPESQUISA_ZONA(QWidget *parent = nullptr);

    QLineEdit *txtCidade;
    QLabel *pnNomeCidade;

    // the city whose zones are listed
    long long Cidade() const { return cidade_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    static DefinicaoPesquisa definicao(TPESQUISA_ZONA *self);
    // the typed city: listed when found (and made the current city)
    void procurarCidade();
    void mostrarCidadeAtual();

    long long cidade_ = 0;
};

class TCADZona : public CadastroBase
{
    Q_OBJECT
public:
    explicit TCADZona(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QPushButton *btnBairros = nullptr;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void PrepararListagem(ListagemCadastro &l) override;

private:
    void atualizarBairros();
};
#pragma GCC visibility pop
