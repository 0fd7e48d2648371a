#include "sheet_labels.h"

#include "core/encoding/ini_file.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/utils/conversion_error.h"

#include <QDir>

namespace
{
const QString kSecao = QStringLiteral("ETIQUETA");

int *campo(LayoutEtiqueta &l, int i)
{
    int *const campos[] = {&l.linCodigo,     &l.colCodigo, &l.linReferencia, &l.colReferencia, &l.linDescricao,
                           &l.colDescricao, &l.altura,    &l.largura,       &l.colunas};
    return campos[i];
}
} // namespace

QString ArquivoLayoutEtiqueta() { return QDir(PastaSistema).filePath(QStringLiteral("PRODUTO.INI")); }

void LerLayoutEtiqueta(const QString &arquivo, LayoutEtiqueta &layout)
{
    const IniFile ini(arquivo);
    for (int i = 0; i < int(kChavesEtiqueta.size()); ++i) {
        const QString chave = QString::fromLatin1(kChavesEtiqueta[i]);
        const QString texto = ini.ReadString(kSecao, chave, QStringLiteral("0")).trimmed();
        bool ok = false;
        const int v = texto.toInt(&ok);
        if (!ok)
            throw ErroConversao(
                QStringLiteral("'%1' não é um número inteiro válido (chave %2 do arquivo %3)")
                    .arg(texto, chave, QDir::toNativeSeparators(arquivo)));
        *campo(layout, i) = v;
    }
}

QStringList LerTextosLayoutEtiqueta(const QString &arquivo)
{
    const IniFile ini(arquivo);
    QStringList l;
    for (const char *chave : kChavesEtiqueta)
        l << ini.ReadString(kSecao, QString::fromLatin1(chave), QString());
    return l;
}

bool GravarLayoutEtiqueta(const QString &arquivo, const QStringList &valores)
{
    IniFile ini(arquivo);
    for (int i = 0; i < int(kChavesEtiqueta.size()) && i < valores.size(); ++i)
        if (!ini.WriteString(kSecao, QString::fromLatin1(kChavesEtiqueta[i]), valores[i]))
            return false;
    return true;
}

QString ProblemaLayoutEtiqueta(const LayoutEtiqueta &l)
{
    if (l.colunas <= 0 || l.altura <= 0 || l.largura <= 0)
        return QStringLiteral("A etiqueta não está configurada (ALTURA, LARGURA e NUMERO DE COLUNAS devem ser maiores "
                              "que zero). Pressione F10 para configurar a etiqueta.");
    return {};
}

int EmitirEtiquetasFolha(TextReport &rel, const LayoutEtiqueta &l, const ProdutoEtiquetaFolha &p, int quantidade)
{
    rel.TamanhoQteLinhas = l.altura;
    rel.TamanhoQteColunas = l.largura * l.colunas;
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 121;
    rel.Abrir();
    const QString codigo = QStringLiteral("COD: ") + p.codigo.left(l.largura);
    const QString referencia = QStringLiteral("REF: ") + p.referencia.left(l.largura);
    const QString descricao = p.descricao.left(l.largura);
    int impressas = 0;
    bool primeira = true;
    while (impressas < quantidade) {
        if (!primeira)
            rel.Novapagina();
        primeira = false;
        int cCodigo = l.colCodigo, cReferencia = l.colReferencia, cDescricao = l.colDescricao;
        for (int c = 0; c < l.colunas; ++c) {
            rel.ImpF(l.linCodigo, cCodigo, codigo, Estilo::Cpi17);
            rel.ImpF(l.linReferencia, cReferencia, referencia, Estilo::Cpi17);
            rel.ImpF(l.linDescricao, cDescricao, descricao, Estilo::Cpi17);
            cCodigo += l.largura;
            cReferencia += l.largura;
            cDescricao += l.largura;
            ++impressas;
        }
    }
    return impressas;
}
