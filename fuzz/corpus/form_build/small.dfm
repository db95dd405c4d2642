object Form1: TFuzzForm
  Caption = 'Próba' + #233 + 'x'
  ClientHeight = 100
  ClientWidth = 120
  KeyPreview = True
  OnKeyDown = KeyDown
  Menu = Menu1
  object Panel1: TPanel
    Left = 1
    Top = 2
    Width = 50
    Height = 40
    Align = alBottom
    object Button1: TBitBtn
      Caption = 'X'
      Font.Style = [fsBold, fsItalic]
      OnClick = Click
      OnMouseMove = Move
      OnMouseLeave = Leave
    end
  end
  object Edit1: TMemo
    Alignment = taRightJustify
  end
  object Shape1: TShape
    Brush.Color = 5219568
    Visible = False
  end
  object Label1: TLabel
    Caption = 'a''b'
    Color = clWhite
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = 'Súgó'
      object About1: TMenuItem
        Caption = 'Névjegy'
        OnClick = Click
      end
    end
  end
end
