/*
 * Ties class names to factories, so that forms can be opened by a string. The names must match
 * those passed to AbrirFormulario and AbrirPesquisa elsewhere, as "TfrmCadGruposIdioma" does for
 * the group's double click, and registration has to come before such a call.
 */
#include "products_registration.h"

#include "classification_forms.h"
#include "language_texts.h"
#include "simple_product.h"

#include "core/access/form_launcher.h"

namespace {

// T needs a constructor callable without arguments. Each call of the factory returns a new form
// without a parent.
template <class T>
void registrar(const char *classe)
{
    FormRegistry::registrar(QString::fromLatin1(classe), [] { return new T; });
}

} // namespace

[[gnu::cold]] void RegistrarClassificacoesProduto()
{
    registrar<TCADMARCA>("TCADMARCA");
    registrar<TCADGRUPO>("TCADGRUPO");
    registrar<TCADSUBGRUPO>("TCADSUBGRUPO");
    registrar<TCADSETOR>("TCADSETOR");
    registrar<TCADMEDIDA>("TCADMEDIDA");
    registrar<TCADFabrica>("TCADFabrica");
    registrar<TPESQUISA_MARCA>("TPESQUISA_MARCA");
    registrar<TPESQUISA_GRUPO>("TPESQUISA_GRUPO");
    registrar<TPESQUISA_SUBGRUPO>("TPESQUISA_SUBGRUPO");
    registrar<TPESQUISA_SETOR>("TPESQUISA_SETOR");
    registrar<TPESQUISA_MEDIDA>("TPESQUISA_MEDIDA");
    registrar<TPESQUISA_GENERO>("TPESQUISA_GENERO");
    registrar<TPESQUISA_TIPO_PRODUTO>("TPESQUISA_TIPO_PRODUTO");
    registrar<TPESQUISA_FABRICA>("TPESQUISA_FABRICA");
    registrar<TfrmCadProdutosIdioma>("TfrmCadProdutosIdioma");
    registrar<TfrmCadGruposIdioma>("TfrmCadGruposIdioma");
    registrar<TfrmCadProduto_Simples>("TfrmCadProduto_Simples");
}
