#include "delivery_sheet.h"

#include "core/korvat/korvat.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace
{
// a bold text whose top left corner stands at (x, y) mm
void texto(QPainter &p, double x, double y, double pontos, const QString &t, bool courier = false)
{
    QFont f = FonteDesenho(pontos, true);
    if (courier) {
        f.setFamily(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::Monospace);
    }
    p.setFont(f);
    p.drawText(QRectF(x, y, 210.0 - x, 40.0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
}
} // namespace

DocumentoDesenhado DocumentoEntrega(const DadosEntrega &d)
{
    DocumentoDesenhado doc;
    doc.titulo = QStringLiteral("ENTREGA");
    doc.desenhar = [d](QPainter &p, const QRectF &, int) {
        texto(p, 0.5, 3.7, 18, d.transportador.left(45));
        if (!d.logo.isEmpty() && QFileInfo(d.logo).isFile()) {
            const QImage logo(d.logo);
            if (!logo.isNull())
                p.drawImage(QRectF(1.9, 14.6, 66.1, 29.6), logo);
        }
        texto(p, 135.5, 15.1, 9, QStringLiteral("EMITIDO POR:"));
        texto(p, 158.0, 15.1, 9, d.usuario.left(15));
        texto(p, 135.2, 23.3, 11, QStringLiteral("NÚMERO CONTROLE"));
        texto(p, 142.6, 28.8, 18, QStringLiteral("%1").arg(d.pedido, 7, 10, QLatin1Char('0')));
        texto(p, 33.6, 40.2, 48, QStringLiteral("Cuidado Frágil"));
        texto(p, 4.0, 64.3, 10, d.razao.left(40));
        texto(p, 4.0, 70.9, 10, d.endereco.left(40));
        texto(p, 92.1, 72.0, 10, d.fone);
        texto(p, 3.7, 77.3, 10, d.bairro.left(20));
        texto(p, 92.1, 77.3, 10, d.cep);
        texto(p, 4.0, 88.4, 12,
              d.cidade + QStringLiteral(", ") + ExtensoMes(d.hoje) + QLatin1Char('.') + QString(14, QLatin1Char(' ')) + d.hora +
                  QStringLiteral(" HS"));
        texto(p, 48.9, 97.9, 24, QStringLiteral("ENDEREÇO DE ENTREGA"), true);
        texto(p, 5.3, 111.9, 16, d.nome);
        texto(p, 5.3, 120.4, 16, d.enderecoEntrega.left(30));
        texto(p, 134.7, 119.9, 16, d.bairroEntrega.left(15));
        texto(p, 5.0, 128.1, 16, d.cidadeEntrega);
        texto(p, 134.4, 128.3, 16, d.ufEntrega);
        texto(p, 5.0, 136.3, 16, QStringLiteral("CEP:"));
        texto(p, 19.3, 136.3, 16, d.cepEntrega);
        texto(p, 5.3, 144.5, 16, QStringLiteral("FONE:"));
        texto(p, 23.0, 144.5, 16, d.foneEntrega);
        texto(p, 4.8, 166.2, 12, QStringLiteral("SDS,"));
        texto(p, 4.8, 172.5, 12, d.fantasia);
        texto(p, 122.5, 166.7, 24, QStringLiteral("_____Volume(s)"), true);
    };
    return doc;
}
