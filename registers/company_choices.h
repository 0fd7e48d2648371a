// The fixed choices of the company row that the company register and the
// company parameters both offer, and the pieces both forms build on.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

#include <QString>
#include <QStringList>

namespace EscolhasEmpresa {

// the authorities whose web service takes the documents (NF-e, MDF-e, CT-e)
QStringList WebServices();
// the issuer's state: the 27 state codes
QStringList Estados();
// "1 - Produção", "2 - Homologação"
QStringList Ambientes();
// the NF-e layouts offered; the first is the current one, a new company's
QStringList VersoesNFe();
QStringList SimNao();      // "Sim", "Não": the column keeps "S" / "N"
QStringList SimNaoLongo(); // "SIM", "NÃO": the column keeps the word

} // namespace EscolhasEmpresa

// A field of the company row as the two forms place it: `aba` the tab page,
// `grupo` the framed group on it.
CampoCadastro CampoEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                           const QString &grupo = {}, int largura = 0);
// the same as a combo box of `itens` whose column keeps `letras` letters of
// the choice (a large number: the whole text as shown)
CampoCadastro EscolhaEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                             const QString &grupo, const QStringList &itens, int letras = 100);
// a password or token the program sends to a peer: typed into a plain edit
// that never shows the stored value, kept sealed
CampoCadastro SegredoEmpresa(const char *controle, const char *coluna, const QString &rotulo, const QString &aba,
                             const QString &grupo, int tamanho);
// the panel beside a code that shows the name the company dataset looks up
// for it (`painel` is filled by MostrarNomeCalculado)
CampoCadastro PainelNome(const char *painel, const QString &aba, const QString &grupo = {});

// puts into the panel a read-only text of the calculated field
void MostrarNomeCalculado(CadastroBase &form, const QString &painel, const QString &campo);

// the working company's row back in the shared company dataset (after a
// register showed another one)
void RecarregarEmpresaAtual();
#pragma GCC visibility pop
