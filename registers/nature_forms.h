// What the natures of operation of the working company share, sale natures
// and purchase natures alike: the search of a natures table and the start
// of its register's declaration.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"
#include "core/forms/search_form.h"

// the natures of `tabela` of the working company, by their description
DefinicaoPesquisa DefinicaoPesquisaNaturezas(const QString &classe, const QString &titulo, const QString &tabela);

// the search of a natures table, whose Esc asks for a pick ("Selecione a
// Natureza de Operação !!!") and closes with none
class PesquisaNaturezas : public PesquisaBase
{
    Q_OBJECT
public:
    explicit PesquisaNaturezas(DefinicaoPesquisa def, QWidget *parent = nullptr);

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

// A natures register: keyed by company and NATUREZA, codes the highest plus
// one, Enter in the code loading the nature typed, the printed list the
// standard one of every company's natures; the fields are the register's own.
DefinicaoCadastro DefinicaoCadastroNaturezas(const QString &classe, const QString &titulo, const QString &tabela,
                                             const QString &tituloListagem, const QString &avisoSair);

// what a new nature starts with: the customer's statement on, retail, freight CIF
void PadroesNovaNatureza(ClientDataSet &dados);
#pragma GCC visibility pop
